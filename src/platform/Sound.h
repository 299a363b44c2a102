#pragma once
// Embedded sound clips (WAV or OGG), fire-and-forget and overlapping. With no
// audio device everything still works silently and end-of-sound events still
// arrive (after the clip's length on the clock).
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
    std::shared_ptr<SoundChannel> play(float volume = 1.f);
    ~Sound();

    struct Impl;
    std::unique_ptr<Impl> impl;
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
    double endsAtMs = 0;
    bool mPlaying = true;
};

namespace audio {
bool init();          // opens the device; false means silent mode
bool available();
void shutdown();
void pump();          // delivers end-of-sound events; called once per frame
}  // namespace audio

}  // namespace pf
