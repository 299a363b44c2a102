#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <vector>

#include "platform/Time.h"

namespace pf {

// The clip is decoded for the device when first played while the device is open,
// so sounds loaded before audio::init (or across a re-init) still play.
struct Sound::Impl {
    std::span<const uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    Impl();
    ~Impl();
    void freeChunk();
    bool decode();
};

namespace {
constexpr int kMaxChannels = 256;
constexpr int kInitialChannels = 32;

bool gOpen = false;
bool gTried = false;
int gChannels = 0;
int gFrequency = 0, gDeviceChannels = 0;
Uint16 gFormat = 0;
// Per mixer channel: plays started (main thread) and plays finished (audio thread).
// Play k on a channel has ended once finished > k; counting rather than queueing
// channel numbers keeps a quick replay on the same channel from being mistaken for the old one.
std::array<uint64_t, kMaxChannels> gStarted{};
std::array<std::atomic<uint64_t>, kMaxChannels> gFinished{};
std::vector<Sound::Impl*> gClips;  // every live clip, to free their chunks when the device closes
// Declared after gClips so that it goes first at exit: its channels still hold clips.
std::vector<std::shared_ptr<SoundChannel>> gActive;

void onChannelFinished(int channel) {
    // Audio thread: no mixer calls here.
    if (channel >= 0 && channel < kMaxChannels) gFinished[size_t(channel)].fetch_add(1, std::memory_order_release);
}

bool mixerEnded(const SoundChannel& ch) {
    return gFinished[size_t(ch.mixerChannel)].load(std::memory_order_acquire) > ch.mixerPlayIndex;
}

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

double wavLengthMs(std::span<const uint8_t> b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return -1;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* h = b.data() + pos;
        uint64_t size = le32(h + 4);
        size_t body = pos + 8;
        if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16 && body + 16 <= b.size()) {
            byteRate = le32(b.data() + body + 8);
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (byteRate == 0) return -1;
            uint64_t avail = b.size() - body;
            return double(std::min(size, avail)) * 1000.0 / byteRate;
        }
        pos = body + size_t(size) + (size & 1);
    }
    return -1;
}

double oggLengthMs(std::span<const uint8_t> b) {
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4) != 0) return -1;
    const size_t segs = b[26];
    const size_t packet = 27 + segs;
    if (packet + 19 > b.size()) return -1;
    const uint8_t* p = b.data() + packet;
    double rate = 0, preSkip = 0;
    if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
        rate = le32(p + 12);
    } else if (std::memcmp(p, "OpusHead", 8) == 0) {
        rate = 48000;
        preSkip = le16(p + 10);
    }
    if (rate <= 0) return -1;
    // The last page's granule position is the stream's length in samples.
    for (size_t i = b.size() - 14; i-- > 0;) {
        if (std::memcmp(b.data() + i, "OggS", 4) == 0 && b[i + 4] == 0) {
            int64_t granule = int64_t(le64(b.data() + i + 6));
            if (granule < 0) continue;
            return std::max(0.0, (double(granule) - preSkip) * 1000.0 / rate);
        }
    }
    return -1;
}
}  // namespace

Sound::Impl::Impl() { gClips.push_back(this); }

Sound::Impl::~Impl() {
    freeChunk();
    gClips.erase(std::remove(gClips.begin(), gClips.end(), this), gClips.end());
}

void Sound::Impl::freeChunk() {
    if (chunk && gOpen) Mix_FreeChunk(chunk);
    chunk = nullptr;
}

bool Sound::Impl::decode() {
    if (chunk) return true;
    if (!gOpen || bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    return chunk != nullptr;
}

double audio::clipLengthMs(std::span<const uint8_t> bytes) {
    double ms = wavLengthMs(bytes);
    return ms >= 0 ? ms : oggLengthMs(bytes);
}

namespace {
// The sound library of the system reports every failed probe of a missing
// device on standard error; the one line below says all a user needs.
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaProbing() {
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!lib) return;  // no ALSA here: nothing to silence
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(quietAlsaError);
    // Kept loaded: the handler must outlive every later use of the library.
}
}  // namespace

bool audio::init() {
    if (gOpen) return true;
    if (gTried) return false;
    gTried = true;
    silenceAlsaProbing();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "InkSums: no audio (%s); playing silently\n", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "InkSums: no audio device (%s); playing silently\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&gFrequency, &gFormat, &gDeviceChannels);
    gChannels = Mix_AllocateChannels(kInitialChannels);
    gStarted.fill(0);
    for (auto& f : gFinished) f.store(0);
    Mix_ChannelFinished(onChannelFinished);
    gOpen = true;
    return true;
}

bool audio::available() { return gOpen; }

void audio::shutdown() {
    for (auto& ch : gActive) {
        ch->mPlaying = false;
        ch->clip.reset();
    }
    gActive.clear();
    if (gOpen) {
        Mix_HaltChannel(-1);
        for (Sound::Impl* clip : gClips) clip->freeChunk();
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    gOpen = false;
    gTried = false;
}

const char* audio::driverName() {
    const char* name = gOpen ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "none";
}

bool audio::playing() { return !gActive.empty(); }

void audio::pump() {
    const double now = Clock::instance().nowMs() + 1e-6;  // tolerates rounding in summed frame times
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (auto& ch : gActive) {
        bool done = ch->clockDriven ? now >= ch->endsAtMs : mixerEnded(*ch);
        if (done) ended.push_back(ch);
    }
    if (ended.empty()) return;
    std::stable_sort(ended.begin(), ended.end(), [](auto& a, auto& b) { return a->endsAtMs < b->endsAtMs; });
    for (auto& ch : ended) {
        gActive.erase(std::remove(gActive.begin(), gActive.end(), ch), gActive.end());
        if (ch->clockDriven && ch->mixerChannel >= 0 && gOpen && !mixerEnded(*ch))
            Mix_HaltChannel(ch->mixerChannel);
        ch->mPlaying = false;
        ch->clip.reset();
    }
    // Listeners may play or stop sounds: the list above is settled first.
    for (auto& ch : ended) {
        Event e(Event::SOUND_COMPLETE);
        e.target = ch.get();
        ch->dispatchEvent(e);
    }
}

std::shared_ptr<Sound> Sound::fromMemory(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return nullptr;
    auto s = std::make_shared<Sound>();
    s->impl = std::make_shared<Impl>();
    s->impl->bytes = bytes;
    double ms = audio::clipLengthMs(bytes);
    // A clip whose header gives its length is decoded when first played: decoded
    // clips take several times their file's size, and most are not heard soon.
    if (gOpen && ms < 0) {
        if (!s->impl->decode()) return nullptr;
        const Mix_Chunk* chunk = s->impl->chunk;
        double frameBytes = double(SDL_AUDIO_BITSIZE(gFormat) / 8) * gDeviceChannels;
        ms = frameBytes > 0 && gFrequency > 0 ? chunk->alen / frameBytes * 1000.0 / gFrequency : 0;
    } else if (ms < 0) {
        return nullptr;  // silent mode can only time clips it can read the length of
    }
    s->mLengthMs = ms;
    return s;
}

Sound::~Sound() = default;

std::shared_ptr<SoundChannel> Sound::play(float volume) {
    auto ch = std::make_shared<SoundChannel>();
    ch->clip = impl;
    ch->endsAtMs = Clock::instance().nowMs() + mLengthMs;
    ch->clockDriven = true;
    if (gOpen && impl && impl->decode()) {
        int c = Mix_PlayChannel(-1, impl->chunk, 0);
        if (c < 0 && gChannels < kMaxChannels) {
            // Every channel busy: overlapping sounds get more.
            gChannels = Mix_AllocateChannels(std::min(gChannels * 2, kMaxChannels));
            c = Mix_PlayChannel(-1, impl->chunk, 0);
        }
        if (c >= 0 && c < kMaxChannels) {
            Mix_Volume(c, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
            ch->mixerChannel = c;
            ch->mixerPlayIndex = gStarted[size_t(c)]++;
            ch->clockDriven = Clock::instance().isVirtual();
        } else {
            if (c >= kMaxChannels) Mix_HaltChannel(c);
            // It never started: its end is reported on the next frame, so nobody waits for it.
            ch->endsAtMs = Clock::instance().nowMs();
        }
    } else if (gOpen) {
        ch->endsAtMs = Clock::instance().nowMs();  // a clip the device cannot decode
    }
    gActive.push_back(ch);
    return ch;
}

void SoundChannel::stop() {
    if (!mPlaying) return;
    mPlaying = false;
    if (mixerChannel >= 0 && audio::available() && !mixerEnded(*this)) Mix_HaltChannel(mixerChannel);
    clip.reset();
    auto self = std::find_if(gActive.begin(), gActive.end(), [this](auto& p) { return p.get() == this; });
    if (self != gActive.end()) gActive.erase(self);  // may drop the last reference: touch nothing after
}

}  // namespace pf
