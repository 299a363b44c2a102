/*
 * Checks sound lengths read from headers, completion events and the reuse of channels, with clips
 * built in memory. Without a device the test moves a virtual clock and calls audio::pump(); with
 * the dummy driver the tests wait in real time and pump in a loop. In both cases the listeners are
 * expected to have been called once pump() returns. Device and clock are global, so the fixture
 * puts both back after each test.
 */
#include "platform/Sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/Time.h"

using namespace pf;

namespace {
// Low byte first, as WAV and Ogg expect: 0x12345678 becomes 78 56 34 12.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
void put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

// A 16-bit mono PCM WAV of a quiet tone.
std::vector<uint8_t> wav(double ms, uint32_t rate = 22050) {
    // Rounded down to whole frames: 250 ms at 22050 Hz is 5512 frames, or 249.98 ms, which is why
    // lengths are compared with a tolerance.
    uint32_t frames = uint32_t(ms * rate / 1000.0);
    std::vector<uint8_t> v;
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    put32(v, 36 + frames * 2);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(v, 16);
    put16(v, 1);
    put16(v, 1);
    put32(v, rate);
    put32(v, rate * 2);
    put16(v, 2);
    put16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put32(v, frames * 2);
    // A sawtooth of 50 steps from -500 to 480. The subtraction is unsigned and wraps for the first
    // 25 of them; the cast to int16_t brings back the negative values.
    for (uint32_t i = 0; i < frames; ++i) put16(v, uint16_t(int16_t((i % 50) * 20 - 500)));
    return v;
}

// Two Ogg pages: a Vorbis identification header and a last page at the given granule position.
std::vector<uint8_t> oggVorbisHeaders(uint32_t rate, uint64_t granule) {
    std::vector<uint8_t> v;
    // One packet in one segment. The size goes into a single byte, and in Ogg a 255 there means
    // that the packet goes on, so packets must stay below 255 bytes; those here have 30 and 20.
    auto page = [&](uint8_t type, uint64_t gp, const std::vector<uint8_t>& packet) {
        v.insert(v.end(), {'O', 'g', 'g', 'S', 0, type});
        put32(v, uint32_t(gp));
        put32(v, uint32_t(gp >> 32));
        put32(v, 1);  // serial
        put32(v, 0);  // sequence
        put32(v, 0);  // checksum (not checked)
        v.push_back(1);
        v.push_back(uint8_t(packet.size()));
        v.insert(v.end(), packet.begin(), packet.end());
    };
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    for (int i = 0; i < 4; ++i) id.push_back(uint8_t(rate >> (8 * i)));
    id.resize(30, 0);
    page(2, 0, id);
    page(4, granule, std::vector<uint8_t>(20, 0));
    return v;
}

class SoundTest : public ::testing::Test {
protected:
    void TearDown() override {
        audio::shutdown();
        Clock::instance().useVirtual(false);
    }
};
}  // namespace

TEST(SoundLength, FromWavAndOggHeaders) {
    EXPECT_NEAR(audio::clipLengthMs(wav(250)), 250, 0.1);
    EXPECT_NEAR(audio::clipLengthMs(wav(1000, 44100)), 1000, 0.1);
    // The length is the last granule position over the rate: 66150 / 44100 is 1.5 s.
    EXPECT_NEAR(audio::clipLengthMs(oggVorbisHeaders(44100, 66150)), 1500, 0.1);
    EXPECT_LT(audio::clipLengthMs(std::vector<uint8_t>(100, 0x42)), 0);
    auto cut = wav(250);
    cut.resize(44 + 2205 * 2);  // data shorter than its header says: what is there counts
    EXPECT_NEAR(audio::clipLengthMs(cut), 100, 0.1);
}

TEST_F(SoundTest, WithoutADeviceSoundsCompleteAfterTheirLength) {
    // A driver that does not exist makes init() fail. The variable then goes back to dummy for
    // whatever opens a device later, and this test goes on without one.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audio::init());
    ::testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(audio::available());

    Clock::instance().useVirtual(true);
    auto bytes = wav(300);
    auto s = Sound::fromMemory(bytes);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->lengthMs(), 300, 0.1);
    EXPECT_EQ(Sound::fromMemory(std::vector<uint8_t>(64, 1)), nullptr);

    auto a = s->play();
    // a started at 0 and ends at 300 on the virtual clock, b starts at 100 and ends at 400. The
    // steps below stop at 299, 300 and 400, so a completion that comes early or late is caught.
    Clock::instance().advance(100);
    auto b = s->play();  // overlapping
    auto c = s->play();
    int completeA = 0, completeB = 0, completeC = 0;
    Listener la([&](Event& e) {
        EXPECT_EQ(e.type, Event::SOUND_COMPLETE);
        ++completeA;
    });
    Listener lb([&](Event&) { ++completeB; }), lc([&](Event&) { ++completeC; });
    a->addEventListener(Event::SOUND_COMPLETE, la);
    b->addEventListener(Event::SOUND_COMPLETE, lb);
    c->addEventListener(Event::SOUND_COMPLETE, lc);
    c->stop();
    EXPECT_FALSE(c->playing());

    Clock::instance().advance(199);
    audio::pump();
    EXPECT_EQ(completeA, 0);
    Clock::instance().advance(1);
    audio::pump();
    EXPECT_EQ(completeA, 1);
    EXPECT_EQ(completeB, 0);
    EXPECT_FALSE(a->playing());
    EXPECT_TRUE(b->playing());
    Clock::instance().advance(100);
    audio::pump();
    audio::pump();
    EXPECT_EQ(completeA, 1);
    EXPECT_EQ(completeB, 1);
    EXPECT_EQ(completeC, 0);  // stopped sounds do not complete
}

TEST_F(SoundTest, DeviceChannelsCompleteOnTheMainThreadEvenWhenDropped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio::init()) << SDL_GetError();
    auto bytes = wav(60);
    auto s = Sound::fromMemory(bytes);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->lengthMs(), 60, 2);

    // More overlapping sounds than the mixer's first channel set, a few stopped.
    int completed = 0;
    Listener l([&](Event&) { ++completed; });
    std::vector<std::shared_ptr<SoundChannel>> kept;
    for (int i = 0; i < 40; ++i) {
        auto ch = s->play(0.2f);
        ch->addEventListener(Event::SOUND_COMPLETE, l);
        // Stops i = 0, 10, 20 and 30, which leaves the 36 completions awaited below. These four
        // are even, so none of them is kept.
        if (i % 10 == 0) ch->stop();
        if (i % 2) kept.push_back(ch);  // the others are fire-and-forget
    }
    const Uint32 start = SDL_GetTicks();
    // The time limit turns a lost completion into a failed count instead of an endless loop.
    while (completed < 36 && SDL_GetTicks() - start < 5000) {
        audio::pump();
        SDL_Delay(5);
    }
    EXPECT_EQ(completed, 36);
    for (auto& ch : kept) EXPECT_FALSE(ch->playing());

    // A replay on a just-freed channel completes on its own end, not the previous one's.
    completed = 0;
    auto first = s->play();
    first->addEventListener(Event::SOUND_COMPLETE, l);
    while (first->playing() && SDL_GetTicks() - start < 10000) {
        audio::pump();
        SDL_Delay(1);
    }
    auto second = s->play();
    second->addEventListener(Event::SOUND_COMPLETE, l);
    // An end notice left over from first must not finish second, which may have taken over its
    // channel; completed stays at 1.
    audio::pump();
    EXPECT_TRUE(second->playing());
    EXPECT_EQ(completed, 1);
}

TEST_F(SoundTest, ClipLoadedBeforeTheDeviceOpensStillPlays) {
    auto bytes = wav(40);
    auto s = Sound::fromMemory(bytes);  // no device yet: timed from the header
    ASSERT_NE(s, nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio::init());
    for (int round = 0; round < 2; ++round) {
        auto ch = s->play();
        EXPECT_GE(ch->mixerChannel, 0);
        const Uint32 start = SDL_GetTicks();
        while (ch->playing() && SDL_GetTicks() - start < 5000) {
            audio::pump();
            SDL_Delay(2);
        }
        EXPECT_FALSE(ch->playing());
        // Closing and reopening the device frees the decoded clip; the next play decodes again.
        audio::shutdown();
        ASSERT_TRUE(audio::init());
    }
}
