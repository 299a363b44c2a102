/*
 * Plays the game's sound effects and the spoken clips: single words, praise and whole equations.
 * Effects go through fire and may overlap, while the spoken side speaks one clip at a time.
 * startSpoken begins a clip, and its end, real or timed, reaches onSpokenEnd, which chooses what
 * follows: the next step of an equation, then a waiting forced request, then the success callback.
 * mIsSoundPlaying, mComplexSoundProgress and mForcedSoundType carry this state between calls.
 */
#include "utils/SoundManager.h"

#include <algorithm>
#include <random>

#include "AppSettings.h"
#include "utils/AssetFactory.h"

namespace {

std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

double random01() { return std::uniform_real_distribution<double>(0.0, 1.0)(randomEngine()); }

// Relies on the six praise indices being consecutive, as does the loading loop in the constructor.
bool isPraise(int index) {
    return index >= SoundManager::SOUND_SUCCESS1 && index <= SoundManager::SOUND_SUCCESS6;
}

}  // namespace

std::shared_ptr<pf::Sound> SoundManager::loadClip(const std::string& name) {
    return AssetFactory::getSound(name);
}

SoundManager::SoundManager() {
    mSndTrash = loadClip("SndTrash");
    mSndPoof = loadClip("SndPoof");
    mSndExplosion = loadClip("SndExplosion");
    mSndWhoosh = loadClip("SndWhoosh");
    mSndClick = loadClip("SndClick");
    mSndWon = loadClip("SndWon");
    mSndLost = loadClip("SndLost");
    mSndSplit = loadClip("SndSplit");
    mSndTimeWarpEnabled = loadClip("SndTimeWarpEnabled");
    mSndTimeWarp = loadClip("SndTimeWarp");
    mSndEndTimeWarp = loadClip("SndEndTimeWarp");
    mSndPong = loadClip("SndPong");
    mSndStar = loadClip("SndStar");
    mSndSuccess = loadClip("SndSuccess");

    // With the mode off or another language set, mSoundArray stays empty, and playSound and
    // playComplexSuccessSound then return at once.
    const int language = AppSettings::DRAG_N_DROP_LANGUAGE;
    if (AppSettings::ENABLE_DRAG_N_DROP_MODE &&
        (language == AppSettings::GERMAN_LANGUAGE || language == AppSettings::ENGLISH_LANGUAGE)) {
        const std::string prefix = language == AppSettings::GERMAN_LANGUAGE ? "DeSnd" : "EnSnd";
        mSoundArray.resize(SPOKEN_TABLE_SIZE);
        mSoundArray[SOUND_MINUS] = loadClip(prefix + "Minus");
        // A number's index is the number itself, so callers can pass 1 to 10 directly; slots left
        // unfilled stay null and are handled by startSpoken.
        for (int n = 1; n <= 10; ++n) mSoundArray[n] = loadClip(prefix + std::to_string(n));
        mSoundArray[SOUND_PLUS] = loadClip(prefix + "Plus");
        mSoundArray[SOUND_EQUALS] = loadClip(prefix + "Equals");
        for (int k = 0; k < 6; ++k) mSoundArray[SOUND_SUCCESS1 + k] = loadClip(prefix + "Success" + std::to_string(k + 1));
    }

    mSpokenEnd.set([this](pf::Event&) { onSpokenEnd(); });
    // The timer stands in for a clip that could not be loaded, so both kinds of end take the same
    // path.
    mSilentClipEnd.set([this](pf::Event&) { onSpokenEnd(); });
    mSilentClipTimer.addEventListener(pf::TimerEvent::TIMER, mSilentClipEnd);
    // Jingles may overlap, so the ended one is found by its channel; each end notifies once.
    mSuccessEnd.set([this](pf::Event& e) {
        for (auto it = mSuccessChannels.begin(); it != mSuccessChannels.end(); ++it) {
            if (it->get() == e.target) {
                mSuccessChannels.erase(it);
                break;
            }
        }
        notifySuccessFinished();
    });
}

SoundManager::~SoundManager() {
    if (mSoundChannel) mSoundChannel->removeEventListener(pf::Event::SOUND_COMPLETE, mSpokenEnd);
    mSilentClipTimer.stop();
}

// Counts the request even when the clip is missing.
void SoundManager::fire(const std::shared_ptr<pf::Sound>& clip) {
    ++mEffectClipsStarted;
    if (clip) clip->play();
}

void SoundManager::playClick() { fire(mSndClick); }
void SoundManager::playTrash() { fire(mSndTrash); }
void SoundManager::playWhoosh() { fire(mSndWhoosh); }
void SoundManager::playBirdPoof() { fire(mSndPoof); }
void SoundManager::playExplosion() { fire(mSndExplosion); }
void SoundManager::playPong() { fire(mSndPong); }
void SoundManager::playSplit() { fire(mSndSplit); }
void SoundManager::playWon() { fire(mSndWon); }
void SoundManager::playLost() { fire(mSndLost); }
void SoundManager::playStar() { fire(mSndStar); }
void SoundManager::playTimeWarpEnabled() { fire(mSndTimeWarpEnabled); }
void SoundManager::playTimeWarp() { fire(mSndTimeWarp); }
void SoundManager::playEndTimeWarp() { fire(mSndEndTimeWarp); }

void SoundManager::playSuccess() {
    if (!mSndSuccess) {
        // Without the jingle the engine must still hear that it is over.
        notifySuccessFinished();
        return;
    }
    ++mEffectClipsStarted;
    auto channel = mSndSuccess->play();
    channel->addEventListener(pf::Event::SOUND_COMPLETE, mSuccessEnd);
    mSuccessChannels.push_back(std::move(channel));
}

// While a clip is speaking, an unforced request is dropped and a forced one waits. There is one
// waiting place: a later forced request replaces an earlier one, even a queued equation.
void SoundManager::playSound(int sndIndex, bool force) {
    if (mSoundArray.empty()) return;  // no spoken side in this build
    if (!mIsSoundPlaying) {
        startSpoken(sndIndex);
    } else if (force) {
        mForcedSoundType = SOUND_TYPE_SIMPLE;
        mSimpleSoundIndex = sndIndex;
    }
}

void SoundManager::playRandomSuccessSound() {
    int i;
    do {
        // random01 stays below 1, so the offset is 0 to 5; 0.5, for example, gives SOUND_SUCCESS1
        // + 3. The last three picks are refused, which leaves at least three of the six, so the
        // loop can end.
        i = SOUND_SUCCESS1 + int(random01() * 6);
    } while (i == mLastSuccessSound1 || i == mLastSuccessSound2 || i == mLastSuccessSound3);
    mLastSuccessSound3 = mLastSuccessSound2;
    mLastSuccessSound2 = mLastSuccessSound1;
    mLastSuccessSound1 = i;
    playSound(i, true);
}

void SoundManager::playComplexSuccessSound(int sndIndex1, int sndIndex2, int sndIndex3) {
    if (mSoundArray.empty()) return;
    if (!mIsSoundPlaying) {
        mComplexSoundIndex1 = sndIndex1;
        mComplexSoundIndex2 = sndIndex2;
        mComplexSoundIndex3 = sndIndex3;
        // Progress is the position of the clip being spoken among five: first number, sign, second
        // number, equals, result. Zero means no equation is running.
        mComplexSoundProgress = 1;
        startSpoken(sndIndex1);
    } else {
        // Kept apart from the equation that may be speaking now, whose numbers must not change.
        mQueuedComplexIndex1 = sndIndex1;
        mQueuedComplexIndex2 = sndIndex2;
        mQueuedComplexIndex3 = sndIndex3;
        mForcedSoundType = SOUND_TYPE_COMPLEX_SUCCESS;
    }
}

void SoundManager::stopSound() {
    if (!mIsSoundPlaying) return;
    mIsSoundPlaying = false;
    mSilentClipTimer.reset();
    if (mSoundChannel) {
        // The listener goes first, so that nothing from the stopped channel can reach onSpokenEnd
        // and start another clip.
        mSoundChannel->removeEventListener(pf::Event::SOUND_COMPLETE, mSpokenEnd);
        mSoundChannel->stop();
        mSoundChannel.reset();
    }
}

// Clears the running equation and the waiting request, but leaves mSuccessChannels alone, so a
// jingle under way still notifies when it ends.
void SoundManager::resetSoundManager() {
    mComplexSoundIndex1 = mComplexSoundIndex2 = mComplexSoundIndex3 = 0;
    mQueuedComplexIndex1 = mQueuedComplexIndex2 = mQueuedComplexIndex3 = 0;
    mComplexSoundProgress = 0;
    mSimpleSoundIndex = 0;
    mForcedSoundType = SOUND_TYPE_NONE;
    mIndexOfPlayingSound = 0;
    mIsSoundPlaying = false;
    // The clip itself plays on; only its end must no longer drive the player.
    mSilentClipTimer.reset();
    if (mSoundChannel) {
        mSoundChannel->removeEventListener(pf::Event::SOUND_COMPLETE, mSpokenEnd);
        mSoundChannel.reset();
    }
}

double SoundManager::clipMs(int index) const {
    if (index < 0 || index >= int(mSoundArray.size()) || !mSoundArray[size_t(index)]) return 0;
    return mSoundArray[size_t(index)]->lengthMs();
}

// Estimates how long sound will go on, in milliseconds, by adding the rest of the current clip,
// the steps left in the equation and the waiting request.
double SoundManager::pendingSoundMs() const {
    const double now = pf::Clock::instance().nowMs();
    double ms = 0;
    if (mIsSoundPlaying && mSoundChannel) ms += std::max(0.0, mSoundChannel->endsAtMs - now);
    if (mComplexSoundProgress > 0) {
        double longest = 0;
        for (int i = 0; i < int(mSoundArray.size()); ++i) longest = std::max(longest, clipMs(i));
        // Each remaining step is counted as the longest clip: at progress 2 with a longest clip of
        // 900 ms, this adds 3 * 900 = 2700 ms.
        ms += (5 - mComplexSoundProgress) * longest;
    }
    if (mForcedSoundType == SOUND_TYPE_SIMPLE) ms += clipMs(mSimpleSoundIndex);
    if (mForcedSoundType == SOUND_TYPE_COMPLEX_SUCCESS)
        ms += clipMs(mQueuedComplexIndex1) + clipMs(mQueuedComplexIndex2) + clipMs(mQueuedComplexIndex3) +
              clipMs(SOUND_PLUS) + clipMs(SOUND_EQUALS);
    // Jingles sound alongside the speech, so they can raise the total to their own end but are not
    // added to it.
    for (const auto& ch : mSuccessChannels) ms = std::max(ms, ch->endsAtMs - now);
    return ms;
}

void SoundManager::startSpoken(int index) {
    mIsSoundPlaying = true;
    mIndexOfPlayingSound = index;
    ++mSpokenClipsStarted;
    // An unknown index or missing clip runs the silent timer instead; without an end of some kind,
    // mIsSoundPlaying would stay set and an equation would stall.
    const bool known = index >= 0 && index < int(mSoundArray.size()) && mSoundArray[size_t(index)];
    if (known) {
        mSoundChannel = mSoundArray[size_t(index)]->play();
        mSoundChannel->addEventListener(pf::Event::SOUND_COMPLETE, mSpokenEnd);
    } else {
        mSilentClipTimer.reset();
        mSilentClipTimer.start();
    }
}

void SoundManager::onSpokenEnd() {
    if (mSoundChannel) {
        mSoundChannel->removeEventListener(pf::Event::SOUND_COMPLETE, mSpokenEnd);
        mSoundChannel.reset();
    }
    mSilentClipTimer.reset();
    // Must be cleared before the switch, since playSound without force drops the request while
    // this is set.
    mIsSoundPlaying = false;

    // The engine hears of the end last, once the player has moved on, so that
    // whatever it requests meets a settled player.
    int notifications = isPraise(mIndexOfPlayingSound) ? 1 : 0;

    // Each step moves the progress on and starts the next clip. For 2, 3 and 5 in mode 216 this
    // speaks 2, plus, 3, equals, 5; modes outside 215 to 217 speak the minus clip instead.
    switch (mComplexSoundProgress) {
    case 0:
        break;
    case 1: {
        const int mode = AppSettings::GAME_MODE;
        mComplexSoundProgress = 2;
        playSound(mode >= 215 && mode <= 217 ? SOUND_PLUS : SOUND_MINUS);
        break;
    }
    case 2:
        mComplexSoundProgress = 3;
        playSound(mComplexSoundIndex2);
        break;
    case 3:
        mComplexSoundProgress = 4;
        playSound(SOUND_EQUALS);
        break;
    case 4:
        mComplexSoundProgress = 5;
        playSound(mComplexSoundIndex3);
        break;
    // Reached when the result, step 5, has been spoken: the equation is over and counts as one
    // success.
    default:
        mComplexSoundProgress = 0;
        ++notifications;
        break;
    }

    // A waiting request starts only between equations, never in the middle of one. The kind is
    // cleared before playing, or the same request would start again at the next end.
    if (mComplexSoundProgress == 0 && mForcedSoundType != SOUND_TYPE_NONE) {
        const int kind = mForcedSoundType;
        mForcedSoundType = SOUND_TYPE_NONE;
        if (kind == SOUND_TYPE_SIMPLE)
            playSound(mSimpleSoundIndex);
        else
            playComplexSuccessSound(mQueuedComplexIndex1, mQueuedComplexIndex2, mQueuedComplexIndex3);
    }

    for (int k = 0; k < notifications; ++k) notifySuccessFinished();
}

void SoundManager::notifySuccessFinished() {
    if (mOnSuccessSoundFinish) mOnSuccessSoundFinish();
}
