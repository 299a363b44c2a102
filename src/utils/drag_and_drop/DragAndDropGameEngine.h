#pragma once
// Runs a level of the drag-and-drop mode: counts its tasks, makes each addition or
// subtraction with one blank, judges a dropped tile, glides a right tile into the
// blank, has the sound player praise or speak the equation, paces the next task and
// at the end records the star and returns to the level menu.
#include <array>
#include <functional>

#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Time.h"

class Main;
class ProgressBar;
class DigitSprite;
class DragAndDropOperand;
class DragAndDropBitmapSprite;

// What the engine needs of the screen it runs on.
class DragAndDropScreen {
public:
    virtual ~DragAndDropScreen() = default;
    virtual void enableInteractivity() = 0;
    virtual void disableInteractivity() = 0;
    virtual void goBackToMainMenu() = 0;
};

class DragAndDropGameEngine {
public:
    static constexpr int GLIDE_STEPS = 8;
    static constexpr int FADE_STEPS = 20;
    static constexpr double TICK_MS = 1000.0 / 24;
    static constexpr double PAUSE_BEFORE_SOUND_MS = 600;
    static constexpr double PAUSE_AFTER_SOUND_MS = 1200;
    // Beyond the length of the sound asked for: a sound whose end never comes
    // still lets the level go on.
    static constexpr double SOUND_END_MARGIN_MS = 1500;

    // What the engine asks of the rest of the game; bound to the root by the
    // constructor that takes it, replaced in tests.
    struct Services {
        std::function<int()> taskRange;                     // the stored range index
        std::function<void(unsigned)> levelCompleted;       // one more star for a level
        std::function<int()> language;                      // DRAG_N_DROP_LANGUAGE
        std::function<void()> playRandomSuccessSound, playSuccess, playStar;
        std::function<void(int, int, int)> playComplexSuccessSound;
        std::function<double()> pendingSoundMs;             // how long what was asked may take
        std::function<double()> random;                     // uniform in [0, 1)
        std::function<int()> gameMode;                      // GAME_MODE
    };

    explicit DragAndDropGameEngine(Main* app);
    explicit DragAndDropGameEngine(Services services);
    ~DragAndDropGameEngine();
    DragAndDropGameEngine(const DragAndDropGameEngine&) = delete;
    DragAndDropGameEngine& operator=(const DragAndDropGameEngine&) = delete;

    void setOperands(DragAndDropOperand* operand1, DragAndDropBitmapSprite* plus, DragAndDropBitmapSprite* minus,
                     DragAndDropOperand* operand2, DragAndDropBitmapSprite* equal, DragAndDropOperand* result,
                     ProgressBar* progressBar, DragAndDropScreen* taskView);
    void start(unsigned gameLevel);
    void setNextTask();
    void hideTask();
    void showTask();
    void checkAnswer(DigitSprite& answer);
    void onSuccessSoundFinish();

    // The tasks of a level: 6 + level for levels 0 to 12, else 20.
    static int numberOfQuestions(unsigned gameLevel);
    // Whether a tile's rectangle overlaps a drop area with positive area.
    static bool overlaps(const pf::Rectangle& tile, const pf::Rectangle& area);
    // A slot's drop area: its box shrunk by 40 units on every side.
    static pf::Rectangle dropArea(const pf::DisplayObject& slot);

    enum class State { Idle, FadingIn, Waiting, Gliding, PauseBeforeSound, SuccessSound, PauseAfterSound };
    State state() const { return mState; }
    bool takesInput() const;

    unsigned mCurrentGameLevel = 0;
    int mNumberOfQuestions = 0;
    int mNumOperand1 = 0, mNumOperand2 = 0, mNumResult = 0;
    int mCurrentTaskRightAnswer = 0;
    // The operands of the last two tasks, kept for the whole run.
    int mDontRepeat1Operand1 = 0, mDontRepeat1Operand2 = 0, mDontRepeat2Operand1 = 0, mDontRepeat2Operand2 = 0;
    // The blank: 0 first operand, 1 second operand, 2 result.
    int blankSlot() const { return mBlank; }

    DragAndDropOperand *mOperand1 = nullptr, *mOperand2 = nullptr, *mResult = nullptr;
    DragAndDropBitmapSprite *mPlus = nullptr, *mMinus = nullptr, *mEqual = nullptr;
    ProgressBar* mProgressBar = nullptr;
    DragAndDropScreen* mTaskView = nullptr;
    pf::Rectangle mOperand1DropArea, mOperand2DropArea, mResultDropArea, mAnswerDropArea;
    double mAnswerLocationX = 0, mAnswerLocationY = 0;
    DigitSprite* mRightAnswerSprite = nullptr;
    double mAnswerLocationStepX = 0, mAnswerLocationStepY = 0;
    int mAnswerLocationCount = 0;
    int mAnswerLocationTotalSteps = GLIDE_STEPS;
    int mFadeInAlpha = 0;

private:
    void onGlideTick();
    void onPauseBeforeSound();
    void onPauseAfterSound();
    void onFadeTick();
    void setAlpha(float a);
    // The three slots and the three signs.
    std::array<pf::DisplayObject*, 6> displays() const;
    bool isAddition() const;

    Services mServices;
    State mState = State::Idle;
    int mBlank = 2;
    pf::Timer mGlideTimer{TICK_MS, GLIDE_STEPS};
    pf::Timer mPauseBeforeSoundTimer{PAUSE_BEFORE_SOUND_MS, 1};
    pf::Timer mPauseAfterSoundTimer{PAUSE_AFTER_SOUND_MS, 1};
    pf::Timer mFadeTimer{TICK_MS, FADE_STEPS};
    pf::Timer mSoundWatchdog{1, 1};
    pf::Listener mOnGlide, mOnPauseBefore, mOnPauseAfter, mOnFade, mOnWatchdog;
};
