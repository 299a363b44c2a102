/*
 * Plays requests through SoundManager on a virtual clock and compares the order in which clips
 * start and finish notices arrive. The fixture's step moves the clock, runs due timers and
 * delivers end-of-sound events; it then appends the index of a newly started clip to mEvents,
 * while the finish callback appends "done". Tests make a request, record its start with noteStart
 * and let settle or run play the rest. Settings and clock mode are global, so the fixture saves
 * them and puts them back.
 */
#include "utils/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppSettings.h"
#include "platform/Sound.h"
#include "platform/Time.h"
#include "utils/AssetFactory.h"

namespace {

// Drives the virtual clock and records what the spoken player does.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mWasVirtual = pf::Clock::instance().isVirtual();
        pf::Clock::instance().useVirtual(true);
        mSavedMode = AppSettings::GAME_MODE;
        mSavedEnable = AppSettings::ENABLE_DRAG_N_DROP_MODE;
        mSavedLanguage = AppSettings::DRAG_N_DROP_LANGUAGE;
        // Mode 218 makes equations read as minus; tests that need plus switch the mode themselves.
        AppSettings::GAME_MODE = 218;
        make(AppSettings::ENGLISH_LANGUAGE);
    }
    void TearDown() override {
        mSound.reset();
        settle(5000);  // let stray channels finish before the next test
        AppSettings::GAME_MODE = mSavedMode;
        AppSettings::ENABLE_DRAG_N_DROP_MODE = mSavedEnable;
        AppSettings::DRAG_N_DROP_LANGUAGE = mSavedLanguage;
        pf::Clock::instance().useVirtual(mWasVirtual);
    }

    // Replaces the player. The settings are written before the new one is built, so that it starts
    // with them. Events already recorded stay in the list.
    void make(int language, bool enabled = true) {
        mSound.reset();
        AppSettings::ENABLE_DRAG_N_DROP_MODE = enabled;
        AppSettings::DRAG_N_DROP_LANGUAGE = language;
        mSound = std::make_unique<SoundManager>();
        mSound->mOnSuccessSoundFinish = [this] { mEvents.push_back("done"); };
        mStarted = 0;
    }

    // One frame: timers, then end-of-sound events, as the application does.
    void step(double ms) {
        pf::Clock::instance().advance(ms);
        pf::Clock::instance().runDueTimers();
        pf::audio::pump();
        // A clip start is noticed by the change in the counter, so two starts between two steps
        // would be recorded as one. That is why tests call noteStart straight after a request. A
        // "done" sent while the events are pumped lands before the number of a clip started in the
        // same step.
        if (mSound && mSound->spokenClipsStarted() != mStarted) {
            mStarted = mSound->spokenClipsStarted();
            mEvents.push_back(std::to_string(mSound->indexOfPlayingSound()));
        }
    }
    // Steps until the spoken player has been idle for a while (or a time limit).
    void settle(double limitMs = 20000) {
        // Idle time must add up to 100 ms, ten steps in a row, before the wait ends, so a short
        // gap between two clips does not end it early.
        double idleFor = 0;
        for (double t = 0; t < limitMs && idleFor < 100; t += 10) {
            step(10);
            idleFor = mSound && mSound->isSoundPlaying() ? 0 : idleFor + 10;
        }
    }
    void run(double ms) {
        for (double t = 0; t < ms; t += 10) step(10);
    }
    // Records a clip started directly by a call (not by the end of another one).
    void noteStart() { step(0); }

    std::unique_ptr<SoundManager> mSound;
    std::vector<std::string> mEvents;
    int mStarted = 0;
    bool mWasVirtual = false;
    int mSavedMode = 0;
    bool mSavedEnable = false;
    int mSavedLanguage = 1;
};

using Events = std::vector<std::string>;

// An equation is five clips: first number, sign, second number, 12, result. The sign is 0 for
// minus and 11 for plus, and the notice comes once after the fifth clip.
TEST_F(SoundManagerTest, EquationReadsMinusOrPlusByModeAndNotifiesOnceAtItsEnd) {
    mSound->playComplexSuccessSound(7, 3, 4);
    noteStart();
    settle();
    EXPECT_EQ(mEvents, (Events{"7", "0", "3", "12", "4", "done"}));

    for (int mode : {215, 216, 217}) {
        mEvents.clear();
        AppSettings::GAME_MODE = mode;
        mSound->playComplexSuccessSound(2, 5, 7);
        noteStart();
        settle();
        EXPECT_EQ(mEvents, (Events{"2", "11", "5", "12", "7", "done"})) << mode;
    }
}

// One request can wait at a time: 9 is dropped, 6 waits, and 8 takes its place.
TEST_F(SoundManagerTest, UnforcedRequestWhilePlayingIsDroppedForcedOneWaits) {
    mSound->playSound(4);
    noteStart();
    step(50);
    mSound->playSound(9);         // a tile touched while "four" is spoken: nothing
    mSound->playSound(6, true);   // forced: replaced by the next forced request
    mSound->playSound(8, true);
    EXPECT_EQ(mSound->queuedSoundType(), SoundManager::SOUND_TYPE_SIMPLE);
    settle();
    EXPECT_EQ(mEvents, (Events{"4", "8"}));  // plain numbers notify nobody
}

TEST_F(SoundManagerTest, PraiseDuringAnEquationIsHeardAfterItsLastNumber) {
    mSound->playComplexSuccessSound(5, 2, 3);
    noteStart();
    step(50);
    mSound->playRandomSuccessSound();
    EXPECT_EQ(mSound->queuedSoundType(), SoundManager::SOUND_TYPE_SIMPLE);
    settle();
    // Five equation clips and their notice, then one praise clip and its notice. The praise is
    // picked at random, so only its range is checked.
    ASSERT_EQ(mEvents.size(), 8u);
    EXPECT_EQ(Events(mEvents.begin(), mEvents.begin() + 6), (Events{"5", "0", "2", "12", "3", "done"}));
    int praise = std::stoi(mEvents[6]);
    EXPECT_GE(praise, SoundManager::SOUND_SUCCESS1);
    EXPECT_LE(praise, SoundManager::SOUND_SUCCESS6);
    EXPECT_EQ(mEvents[7], "done");
}

TEST_F(SoundManagerTest, EquationQueuedBehindPraiseNotifiesForEach) {
    mSound->playRandomSuccessSound();
    noteStart();
    step(50);
    mSound->playComplexSuccessSound(6, 1, 5);
    EXPECT_EQ(mSound->queuedSoundType(), SoundManager::SOUND_TYPE_COMPLEX_SUCCESS);
    settle();
    ASSERT_EQ(mEvents.size(), 8u);
    EXPECT_EQ(mEvents[1], "done");  // end of the praise
    EXPECT_EQ(Events(mEvents.begin() + 2, mEvents.end()), (Events{"6", "0", "1", "12", "5", "done"}));
}

// The waiting equation must keep its own numbers apart from the one being spoken; shared storage
// would make the first end with parts of the second.
TEST_F(SoundManagerTest, EquationQueuedDuringAnotherKeepsBothEquationsIntact) {
    mSound->playComplexSuccessSound(3, 2, 1);
    noteStart();
    step(50);
    mSound->playComplexSuccessSound(9, 4, 5);
    settle();
    EXPECT_EQ(mEvents, (Events{"3", "0", "2", "12", "1", "done", "9", "0", "4", "12", "5", "done"}));
}

// There are six praises for seven picks, so some repeat is unavoidable within a round. Picks up to
// three places apart must differ; the choice is random, hence twenty rounds.
TEST_F(SoundManagerTest, SevenPraisesNeverRepeatWithinFourInARow) {
    for (int round = 0; round < 20; ++round) {
        std::vector<int> picks;
        for (int k = 0; k < 7; ++k) {
            mEvents.clear();
            mSound->playRandomSuccessSound();
            noteStart();
            settle();
            ASSERT_EQ(mEvents.size(), 2u);
            EXPECT_EQ(mEvents[1], "done");
            picks.push_back(std::stoi(mEvents[0]));
        }
        for (size_t i = 0; i < picks.size(); ++i)
            for (size_t j = i + 1; j < picks.size() && j < i + 4; ++j) EXPECT_NE(picks[i], picks[j]);
    }
}

TEST_F(SoundManagerTest, StopAndResetLeaveAnIdlePlayerThatStartsAtOnce) {
    mSound->playComplexSuccessSound(4, 1, 3);
    noteStart();
    step(50);
    mSound->playRandomSuccessSound();  // queued
    // Stopping must silence both the clip being spoken and the praise waiting behind it, and send
    // no notice for either.
    mSound->stopSound();
    EXPECT_FALSE(mSound->isSoundPlaying());
    mSound->resetSoundManager();
    EXPECT_EQ(mSound->complexSoundProgress(), 0);
    EXPECT_EQ(mSound->queuedSoundType(), SoundManager::SOUND_TYPE_NONE);
    settle();
    EXPECT_EQ(mEvents, (Events{"4"}));  // nothing more was spoken, nobody notified

    mSound->playSound(10);
    EXPECT_TRUE(mSound->isSoundPlaying());
    noteStart();
    settle();
    EXPECT_EQ(mEvents, (Events{"4", "10"}));
}

TEST_F(SoundManagerTest, ResetWhileAClipPlaysDoesNotLetItsEndCutTheNextClip) {
    mSound->playSound(8);  // "eight" is shorter than "seven"
    noteStart();
    step(20);
    mSound->resetSoundManager();  // "eight" plays on, the player is idle
    mSound->playSound(7);
    noteStart();
    // Now 450 ms have passed since "eight" started and 430 since "seven" did. If the end of the
    // first were taken for the end of the second, the player would already report itself idle.
    for (int t = 0; t < 43; ++t) step(10);  // "eight" has ended, "seven" has not
    EXPECT_TRUE(mSound->isSoundPlaying());
    mSound->playSound(2, true);
    settle();
    EXPECT_EQ(mEvents, (Events{"8", "7", "2"}));
}

TEST_F(SoundManagerTest, SuccessJingleStartsAtOnceAndNotifiesAtItsEnd) {
    mSound->playSound(3);
    noteStart();
    mSound->playSuccess();
    mSound->playSuccess();
    // A fixed time is run because settle watches only the spoken player, and it would stop after
    // 100 idle ms while the jingle may still be sounding.
    run(1500);
    EXPECT_EQ(mEvents, (Events{"3", "done", "done"}));

    // Without a language there is no table of spoken clips, so numbers and praise start nothing,
    // but the jingle still plays and notifies.
    make(AppSettings::NO_LANGUAGE);
    EXPECT_FALSE(mSound->hasSpokenTable());
    mSound->playSound(3);
    mSound->playRandomSuccessSound();
    EXPECT_FALSE(mSound->isSoundPlaying());
    mEvents.clear();
    mSound->playSuccess();
    run(1500);
    EXPECT_EQ(mEvents, (Events{"done"}));
}

// The table needs both a language and the drag and drop mode: the second player has a language and
// still gets none.
TEST_F(SoundManagerTest, SpokenTableOnlyWithTheDragAndDropMode) {
    make(AppSettings::GERMAN_LANGUAGE);
    EXPECT_TRUE(mSound->hasSpokenTable());
    make(AppSettings::ENGLISH_LANGUAGE, false);
    EXPECT_FALSE(mSound->hasSpokenTable());
}

// The index 25 still counts as a started clip and shows up in the events; the equation must move
// on past it and notify as usual.
TEST_F(SoundManagerTest, UnknownIndexIsSilentAndKeepsTheEquationGoing) {
    mSound->playComplexSuccessSound(2, 25, 1);
    noteStart();
    settle();
    EXPECT_EQ(mEvents, (Events{"2", "0", "25", "12", "1", "done"}));
}

TEST(SoundAssets, EveryClipIsEmbeddedShortAndDecodes) {
    const auto& names = AssetFactory::soundNames();
    ASSERT_EQ(names.size(), 52u);
    for (const std::string& name : names) {
        auto clip = SoundManager::loadClip(name);
        // Stops at a clip that failed to load, before its length is read through a null pointer.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->lengthMs(), 20) << name;
        EXPECT_LT(clip->lengthMs(), 2000) << name;
    }
}

}  // namespace
