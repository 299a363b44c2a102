#pragma once
// Every sound of the game. Effect sounds are fired and forgotten and may overlap.
// The spoken clips of the drag-and-drop mode (numbers, signs, praise) go one at a
// time through a player with a one-slot queue; the end of a praise clip, of a
// spoken equation and of the success jingle is reported to the drag-and-drop
// engine, which waits for it before it leaves a solved task.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Events.h"
#include "platform/Sound.h"
#include "platform/Time.h"

class SoundManager {
public:
    // Spoken-table indexes; the numbers 1 to 10 sit at their own index.
    static constexpr int SOUND_MINUS = 0;
    static constexpr int SOUND_PLUS = 11;
    static constexpr int SOUND_EQUALS = 12;
    static constexpr int SOUND_SUCCESS1 = 13;
    static constexpr int SOUND_SUCCESS2 = 14;
    static constexpr int SOUND_SUCCESS3 = 15;
    static constexpr int SOUND_SUCCESS4 = 16;
    static constexpr int SOUND_SUCCESS5 = 17;
    static constexpr int SOUND_SUCCESS6 = 18;
    static constexpr int SPOKEN_TABLE_SIZE = 19;
    // Kinds of the queued item.
    static constexpr int SOUND_TYPE_NONE = 0;
    static constexpr int SOUND_TYPE_SIMPLE = 1;
    static constexpr int SOUND_TYPE_COMPLEX_SUCCESS = 2;

    // Loads the effect clips, and the spoken table in DRAG_N_DROP_LANGUAGE when
    // ENABLE_DRAG_N_DROP_MODE is set.
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // A new clip of the asset table, or nullptr.
    static std::shared_ptr<pf::Sound> loadClip(const std::string& name);

    void playClick();
    void playTrash();
    void playWhoosh();
    void playBirdPoof();
    void playExplosion();
    void playPong();
    void playSplit();
    void playWon();
    void playLost();
    void playStar();
    void playTimeWarpEnabled();
    void playTimeWarp();
    void playEndTimeWarp();

    // The success jingle; its end is reported like the end of a praise clip.
    void playSuccess();
    void playSound(int sndIndex, bool force = false);
    void playRandomSuccessSound();
    // Speaks "sndIndex1 minus (plus in modes 215 to 217) sndIndex2 equals sndIndex3".
    void playComplexSuccessSound(int sndIndex1, int sndIndex2, int sndIndex3);
    void stopSound();
    void resetSoundManager();

    // Called when a praise clip, a spoken equation or the success jingle has ended:
    // the drag-and-drop engine's onSuccessSoundFinish.
    std::function<void()> mOnSuccessSoundFinish;

    // State of the spoken player, for the drag-and-drop screen and tests.
    bool isSoundPlaying() const { return mIsSoundPlaying; }
    int indexOfPlayingSound() const { return mIndexOfPlayingSound; }
    int complexSoundProgress() const { return mComplexSoundProgress; }
    int queuedSoundType() const { return mForcedSoundType; }
    bool hasSpokenTable() const { return !mSoundArray.empty(); }
    int spokenClipsStarted() const { return mSpokenClipsStarted; }
    // How long, at most, until the spoken player and the success jingles fall
    // silent: the rest of what plays, of an equation under way and of the queued item.
    double pendingSoundMs() const;
    // Effect clips started so far (all but the spoken table), for scenarios.
    int effectClipsStarted() const { return mEffectClipsStarted; }

private:
    void fire(const std::shared_ptr<pf::Sound>& clip);
    void startSpoken(int index);
    void onSpokenEnd();
    void notifySuccessFinished();

    std::shared_ptr<pf::Sound> mSndTrash, mSndPoof, mSndExplosion, mSndWhoosh, mSndClick, mSndWon, mSndLost,
        mSndSplit, mSndTimeWarpEnabled, mSndTimeWarp, mSndEndTimeWarp, mSndPong, mSndStar, mSndSuccess;
    std::vector<std::shared_ptr<pf::Sound>> mSoundArray;  // empty: no spoken table

    bool mIsSoundPlaying = false;
    int mIndexOfPlayingSound = 0;
    int mSpokenClipsStarted = 0;
    int mEffectClipsStarted = 0;
    double clipMs(int index) const;
    std::shared_ptr<pf::SoundChannel> mSoundChannel;
    pf::Listener mSpokenEnd;
    // A clip that is not there "plays" for no time, so a sequence never stalls.
    pf::Timer mSilentClipTimer{0, 1};
    pf::Listener mSilentClipEnd;

    // The equation being spoken; a queued one keeps its own numbers until it starts.
    int mComplexSoundIndex1 = 0, mComplexSoundIndex2 = 0, mComplexSoundIndex3 = 0;
    int mQueuedComplexIndex1 = 0, mQueuedComplexIndex2 = 0, mQueuedComplexIndex3 = 0;
    int mComplexSoundProgress = 0;
    int mForcedSoundType = SOUND_TYPE_NONE;
    int mSimpleSoundIndex = 0;
    int mLastSuccessSound1 = 0, mLastSuccessSound2 = 0, mLastSuccessSound3 = 0;

    std::vector<std::shared_ptr<pf::SoundChannel>> mSuccessChannels;
    pf::Listener mSuccessEnd;
};
