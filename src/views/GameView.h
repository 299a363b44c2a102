#pragma once
// The practice screen: runs the task loop between the installed task family,
// the input boards and the recogniser, and hosts the play modes.
#include <array>
#include <deque>
#include <memory>

#include "games/AnswerArray.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Time.h"
#include "platform/Worker.h"

class Main;
class ITaskManager;
class ITaskRenderer;
class Board;
class InputBoard;
class FractionBoard;
class Notepad;
class ProgressBar;
class YouWon;
class YouLost;
class BitmapSprite;
class GameEngine;
class PlayHost;

class GameView : public pf::Sprite {
public:
    static constexpr unsigned FRAC_BOARD_NONE = 0;
    static constexpr unsigned FRAC_BOARD_TOP = 1;
    static constexpr unsigned FRAC_BOARD_BOTTOM = 2;
    static constexpr unsigned FRAC_BOARD_LEFT = 3;
    static constexpr double TASK_DELAY_MS = 2000;

    explicit GameView(Main* app);
    ~GameView() override;

    // Whether this program holds the game of a play mode, by the storage-suffix
    // slot of the play-mode dialog (0 trainer, 1 Zelkor, 2 gravity shot, 3 trick
    // shot, 4 air shot, 5 Brivane); the trainer always, other numbers never.
    static bool playModeHosted(int suffixSlot);

    // --- called by other classes
    void activate(unsigned gameLevel);
    void setNextTask();
    void showTask(bool enablePainting = true);
    void enableAnswerInput();
    void stopGame();
    void showYouWonPanel();
    void showYouLostPanel();
    void restart();
    void goBackToMainMenu();
    void updateOffset();
    void setupWorker();
    void setupWorker(pf::Worker& worker);
    void deactivateBoardResetButton();
    void processFractionInput();
    void onCloseFractionInputClick(pf::Event& event);
    void showHint();
    void hideHint();
    void showSplitBirdButton();
    void hideSplitBirdButton();
    void showSplitBirdWheel();
    void hideSplitBirdWheel(bool showNextTask = false);
    void autoEndTimeWarp();

    // The boards send their sign area list through here, so that the reply can
    // be matched to the board and task it was asked for.
    void sendRecognitionRequest(const pf::Message& areas, unsigned board);
    // A reply as it came off the channel (also the scenario runner's `reply`).
    void onRecognitionReply(const AnswerArray& result);

    // --- public fields
    std::shared_ptr<pf::MessageChannel> mMainToWorker;
    ITaskManager* mTaskManager = nullptr;
    ITaskRenderer* mTaskRenderer = nullptr;
    unsigned mCurrentGameLevel = 0;
    std::shared_ptr<ProgressBar> mProgressBar;
    unsigned mCurrentFracBoard = FRAC_BOARD_NONE;
    pf::SimpleButtonPtr mBtnFracInputTop, mBtnFracInputBottom, mBtnFracInputLeft;
    bool mDontEnableFracInputButtonsOnStep5 = false;
    bool mShowFracInputTopOnEnableAnswerInput = false;
    bool mShowFracInputBottomOnEnableAnswerInput = false;
    bool mShowFracInputLeftOnEnableAnswerInput = false;
    bool mTimeWarpActive = false;
    pf::BitmapPtr mImgHint;
    pf::SimpleButtonPtr mBtnRecreateLevel;
    pf::SpritePtr mBtnResetNotepad;

    // A screen built without the root (tests, benchmarks) records progress here.
    void useGameEngine(GameEngine* engine);
    // The progress store: the root's, or the one given to useGameEngine.
    GameEngine* gameEngine() const { return engine(); }
    Main* app() const { return mApp; }

    // What the screen shows, for the scenario runner's `state`: task, hidden,
    // answer, fractionBoard, progress and panel.
    nlohmann::json describeState() const;

    // --- read by tests and the scenario runner
    Board* board() const { return mBoard.get(); }
    FractionBoard* fractionBoard(unsigned which) const;  // FRAC_BOARD_TOP .. FRAC_BOARD_LEFT
    Notepad* notepad() const { return mNotepad.get(); }
    YouWon* youWonPanel() const { return mYouWonPanel.get(); }
    YouLost* youLostPanel() const { return mYouLostPanel.get(); }
    bool currentTaskCorrectlyAnswered() const { return mCurrentTaskCorrectlyAndwered; }
    unsigned taskSerial() const { return mTaskSerial; }
    size_t outstandingRequests() const { return mPendingRequests.size(); }
    // The reply last shown for a board (0 the single board, else FRAC_BOARD_*) in this
    // task; null when none came or the ink it read was taken off since.
    const AnswerArray* lastReading(unsigned board) const;
    // A closed fraction board keeps a part (its reset button comes back when it is opened).
    bool fractionBoardKeepsAPart(unsigned which) const {
        return const_cast<GameView*>(this)->rememberedResetFlag(which);
    }
    pf::DisplayObject* boardResetButton() const { return mBtnResetBoard.get(); }
    pf::DisplayObject* fracResetButton() const { return mBtnResetFracBoard.get(); }
    pf::DisplayObject* checkButton() const { return mBtnCloseFracBoard.get(); }
    pf::DisplayObject* showNotepadButton() const { return mBtnShowNotepad.get(); }
    pf::DisplayObject* hideNotepadButton() const { return mBtnHideNotepad.get(); }
    pf::DisplayObject* backButton() const { return mBtnBack.get(); }
    pf::DisplayObject* clockButton() const { return mBtnClock.get(); }
    pf::DisplayObject* hostLayer(int i) const;
    // The game host of the chosen play mode (play_hosts::ZELKOR ...), or none for the trainer.
    PlayHost* activeHost() const;
    PlayHost* host(int i) const;
    // Handlers of the controls, for input tests that do not go through the pointer.
    void onBackButtonClick(pf::Event& e);
    void onResetBoardButtonClick(pf::Event& e);
    void onResetFractionInputClick(pf::Event& e);
    void onFracInputClick(unsigned which);
    void onShowNotepadClick(pf::Event& e);
    void onHideNotepadClick(pf::Event& e);
    void onResetNotepadClick(pf::Event& e);
    void onClockButtonClick(pf::Event& e);

private:
    struct PendingRequest {
        unsigned board;   // 0 single board, else FRAC_BOARD_*
        unsigned task;    // mTaskSerial when sent
        unsigned ink;     // the board's inkSerial() when sent
    };
    // The board a request names (nullptr when there is none).
    const InputBoard* requestBoard(unsigned board) const;

    Main* mApp;
    GameEngine* mEngineWithoutApp = nullptr;
    std::shared_ptr<pf::MessageChannel> mWorkerToMain;
    // The five game hosts, bottom first (play_hosts::ZELKOR ... BRIVANE); an empty host while
    // its game is not built.
    std::array<std::shared_ptr<PlayHost>, 5> mHosts;

    std::shared_ptr<Board> mBoard;
    std::shared_ptr<FractionBoard> mFracBoardTop, mFracBoardBottom, mFracBoardLeft;
    std::shared_ptr<Notepad> mNotepad;

    pf::SimpleButtonPtr mBtnBack, mBtnShowNotepad, mBtnHideNotepad, mBtnCloseFracBoard;
    pf::SpritePtr mBtnResetBoard, mBtnResetFracBoard;
    std::shared_ptr<pf::DisplayObject> mBtnClock;
    pf::DisplayObjectPtr mBtnSplitBird;
    pf::DisplayObjectPtr mBtnSplitBirdN, mBtnSplitBirdNO, mBtnSplitBirdO, mBtnSplitBirdSO, mBtnSplitBirdS,
        mBtnSplitBirdSW, mBtnSplitBirdW, mBtnSplitBirdNW;
    pf::BitmapPtr mImgExtraBg;
    std::shared_ptr<YouWon> mYouWonPanel;
    std::shared_ptr<YouLost> mYouLostPanel;

    pf::Timer mYouWonTimer{TASK_DELAY_MS, 1};
    pf::Timer mYouLostTimer{TASK_DELAY_MS, 1};
    pf::Timer mShowNextTaskTimer{TASK_DELAY_MS, 1};

    bool mCurrentTaskCorrectlyAndwered = false;
    bool mNewTaskShown = false;
    bool mShowResetBoardOnReturnFromNotepad = false;
    bool mVisibleFracInputTop = false, mVisibleFracInputBottom = false, mVisibleFracInputLeft = false;
    bool mVisibleFracResetTop = false, mVisibleFracResetBottom = false, mVisibleFracResetLeft = false;
    bool mShowClockButtonOnHidingNotepad = false;
    int mCorrectAnswersToUnlockTimeWarp = 0;
    int mCorrectAnswerCount = 0;
    int mSplitWheelUseCount = 0;

    // Which board and task each outstanding request came from; the channel keeps order.
    std::deque<PendingRequest> mPendingRequests;
    struct Reading {
        AnswerArray reply;
        PendingRequest asked;
    };
    std::array<Reading, 4> mReadings{};
    unsigned mTaskSerial = 0;
    // How the current task's answer shows: "none", "red", "green" or "unrecognised".
    const char* mAnswerShown = "none";

    pf::Listener mOnBack, mOnResetBoard, mOnShowNotepad, mOnHideNotepad, mOnResetNotepad, mOnClock;
    pf::Listener mOnFracTop, mOnFracBottom, mOnFracLeft, mOnCloseFrac, mOnResetFrac;
    pf::Listener mOnKey, mOnMessage, mOnYouWonTimer, mOnYouLostTimer, mOnShowNextTaskTimer;
    pf::Listener mOnRecreateLevel, mOnSplitBird;
    pf::Listener mOnSplitWheel[8];

    void deactivate();
    void enableInteractivity();
    void disableInteractivity();
    void onKeyPress(pf::KeyboardEvent& e);
    void onRecognitionComplete(pf::Event& e);
    void onShowNextTask();
    void onYouWonTimer();
    void onYouLostTimer();
    void hideYouWonPanel();
    void hideYouLostPanel();
    void hideInputButtons(bool hideBackButton = false);
    void restoreInputButtons();
    void onRightAnswer(bool singleBoard);
    void startPlayMode();
    void clearFractionInput();
    FractionBoard* openFractionBoard() const;
    bool& rememberedResetFlag(unsigned which);
    void leaveScreen(bool backButton);
    void placeControls();
    void setBoardsForLevel();
    void hideNotepadAndButtons();
    void onRecreateLevelClick();
    void onSplitBirdButtonClick();
    void onSplitWheelButtonClick(int direction);
    void clockRule();
    GameEngine* engine() const;
    void playClick() const;
    double xo() const;
    double yo() const;
};
