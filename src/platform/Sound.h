#pragma once
// Embedded sound clips (WAV or OGG), fire-and-forget and overlapping. With no
// audio device everything still works silently and end-of-sound events still
// arrive (after the clip's length on the clock). With the virtual clock the
// end also follows the clock, so scripted runs stay deterministic.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/Events.h"

namespace pf {

class SoundChannel;

class Sound {
public:
    // The bytes must outlive the Sound. Returns nullptr when they cannot be decoded.
    static std::shared_ptr<Sound> fromMemory(std::span<const uint8_t> bytes);
    double lengthMs() const { return mLengthMs; }
    // Never nullptr: when nothing can play, the channel still completes after the length.
    std::shared_ptr<SoundChannel> play(float volume = 1.f);
    ~Sound();

    struct Impl;
    std::shared_ptr<Impl> impl;  // shared with playing channels, so a clip outlives its Sound while it plays
    double mLengthMs = 0;
};

// A playing sound. SOUND_COMPLETE is dispatched on the main thread when it ends
// by itself (not after stop()).
class SoundChannel : public EventDispatcher {
public:
    void stop();
    bool playing() const { return mPlaying; }
    // Internal.
    int mixerChannel = -1;
    uint64_t mixerPlayIndex = 0;   // which start on mixerChannel this is
    double endsAtMs = 0;
    bool clockDriven = true;       // ends by the clock instead of the mixer's callback
    bool mPlaying = true;
    std::shared_ptr<Sound::Impl> clip;
};

namespace audio {
bool init();          // opens the device; false means silent mode
bool available();
const char* driverName();  // the open device's driver, or "none"
void shutdown();
void pump();          // delivers end-of-sound events; called once per frame
bool playing();       // whether a sound plays (its end is to be delivered)
// Length of a WAV (PCM or any format with a byte rate) or Ogg Vorbis/Opus clip, from its headers; < 0 if unknown.
double clipLengthMs(std::span<const uint8_t> bytes);
}  // namespace audio

}  // namespace pf
