/*
 * Runs the game screen: the boards, buttons, play hosts and result panels are built once, then
 * switched by visibility and by attaching or removing handlers. activate shows a task but makes
 * none, so setNextTask has to run before it. Writing goes out through sendRecognitionRequest and
 * replies reach onRecognitionReply in the same order; a single board is judged there, fraction
 * boards in processFractionInput. A right answer ends in onRightAnswer, which drives the play mode
 * and prepares or schedules the next task. Task and ink serials tie each reply to what it read.
 * stopGame ends play, deactivate then hides the view.
 */
#include "views/GameView.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AppSettings.h"
#include "Main.h"
#include "games/ITaskManager.h"
#include "games/ITaskRenderer.h"
#include "renderer/Operand.h"
#include "utils/AssetFactory.h"
#include "utils/BitmapSprite.h"
#include "utils/Board.h"
#include "utils/FractionBoard.h"
#include "utils/DebugTrace.h"
#include "utils/GameEngine.h"
#include "utils/Notepad.h"
#include "utils/ProgressBar.h"
#include "utils/SoundManager.h"
#include "utils/physics/UI/YouLost.h"
#include "utils/physics/UI/YouWon.h"

#include "utils/physics/PlayHosts.h"
#include "views/MainView.h"

namespace {

using S = AppSettings;

// The two step lengths written to the active host's mTimeStep: the notepad and the time warp
// switch to WARP_STEP, and closing the one or ending the other goes back to WORLD_STEP.
constexpr double WORLD_STEP = PlayHost::WORLD_STEP;
constexpr double WARP_STEP = PlayHost::WARP_STEP;

void trace(const char* message) { loopTrace(message); }

pf::BitmapPtr tinted(const char* name, uint32_t color, bool smooth = true) {
    auto img = AssetFactory::getImage(name);
    S::updateColor(img, color);
    img->smoothing = smooth;
    return img;
}

// A four-state button of one picture in the button colour, pressed in the pressed colour.
pf::SimpleButtonPtr imageButton(const char* name) { return S::tintedImageButton(name, true); }

// A four-state button: a base picture (button colour, pressed colour) under a symbol.
pf::SimpleButtonPtr stackedButton(const char* base, const char* top, uint32_t baseColor, uint32_t downColor,
                                  uint32_t topColor, double topOffsetX = 0) {
    auto face = [&](uint32_t color) {
        return S::drawOneBitmapOverAnotherSprite(tinted(base, color), tinted(top, topColor), topOffsetX, 0);
    };
    // The face is built four times, so that no two states share one sprite. The first two states
    // look alike, the last two use the pressed colour.
    return std::make_shared<pf::SimpleButton>(face(baseColor), face(baseColor), face(downColor), face(downColor));
}

// The plain reset face of the boards and the notepad.
pf::SpritePtr resetFace() {
    return S::drawOneBitmapOverAnotherSprite(tinted(Notepad::ImgBtnResetNotepad, S::DESIGN_BUTTON_DOWN_COLOR),
                                             tinted(Notepad::ImgBtnResetNotepadTop, S::DESIGN_MAIN_BG_COLOR));
}

// Whether a visible digit display of the row shows that colour.
bool anyOperandShown(const pf::DisplayObjectContainer& view, int color) {
    for (const auto& child : view.children()) {
        auto* op = dynamic_cast<const Operand*>(child.get());
        // A hidden or cleared display does not count, even if its mCurrentColor still holds the
        // colour asked for.
        if (op && op->visible && !op->mClear && op->mCurrentColor == color) return true;
    }
    return false;
}

// Turns a drawn code into one character for rowText. Two ranges of digits are read by their last
// figure, so 7, 27 and 37 all give '7'. A code that no case knows gives '?', the same as a
// question mark on the screen.
char signChar(int code) {
    if (code >= 0 && code <= 9) return char('0' + code);
    if (code >= 20 && code <= 39) return char('0' + code % 10);
    switch (code) {
        case Operand::QUESTION: return '?';
        case Operand::PLUS: return '+';
        case Operand::MINUS: case Operand::MINUS_RED: case Operand::MINUS_GREEN: return '-';
        case Operand::MULTIPLY: return '*';
        case Operand::DIVIDE: return ':';
        case Operand::EQUALS: return '=';
        case Operand::COMMA: case Operand::COMMA_RED: case Operand::COMMA_GREEN: return '.';
        case Operand::BRACKET_LEFT: return '(';
        case Operand::BRACKET_RIGHT: return ')';
        default: return '?';
    }
}

// The task row as text: displays left to right; displays stacked in one column
// (numerator over denominator) joined by '/'.
std::string rowText(const pf::DisplayObjectContainer& view) {
    // One display with its left edge, right edge and top, which is all that the grouping into
    // columns needs.
    struct Item { float x, right, y; std::string text; };
    std::vector<Item> items;
    for (const auto& child : view.children()) {
        auto* op = dynamic_cast<const Operand*>(child.get());
        if (!op || !op->visible || op->mClear || op->drawnCodes().empty()) continue;
        std::string text;
        for (int code : op->drawnCodes()) text += signChar(code);
        // The right edge lies at least one unit past the left one, so that a display without width
        // still has an extent to compare with.
        items.push_back({op->x, op->x + std::max(op->width(), 1.f), op->y, text});
    }
    // Sorted by the left edge first, so that each display has to be compared with the last column
    // only.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.x < b.x; });
    std::vector<std::vector<Item>> columns;
    for (const Item& it : items) {
        if (!columns.empty()) {
            auto& last = columns.back();
            float right = 0;
            for (const Item& o : last) right = std::max(right, o.right);
            // A display belongs to the column if it begins more than one unit before the column's
            // right edge. With that edge at 140, a display at 138 is stacked into the column,
            // while one at 139.5 opens a new one, so neighbours that merely touch stay apart.
            if (it.x < right - 1) {
                last.push_back(it);
                continue;
            }
        }
        columns.push_back({it});
    }
    std::string out;
    for (auto& col : columns) {
        std::sort(col.begin(), col.end(), [](const Item& a, const Item& b) { return a.y < b.y; });
        if (!out.empty()) out += ' ';
        // Within a column the topmost display comes first, so a 3 above a 4 gives "3/4", and a row
        // of 1, plus and that fraction gives "1 + 3/4".
        for (size_t i = 0; i < col.size(); ++i) out += (i ? "/" : "") + col[i].text;
    }
    return out;
}

}  // namespace

// Collects a snapshot of the screen as JSON: the row as text, the expected answer, the verdict
// shown, the open board, the progress, the panel and the replies still awaited. Without a task
// manager the expected answer is null, and then "task" holds only the text of the row.
nlohmann::json GameView::describeState() const {
    nlohmann::json expected = mTaskManager ? mTaskManager->expectedAnswer() : nlohmann::json();
    nlohmann::json task = {{"shows", rowText(*this)}};
    nlohmann::json hidden;
    if (expected.is_object()) {
        for (const char* key : {"whole", "numerator", "denominator", "value"})
            if (expected.contains(key)) task[key] = expected[key];
        // "hidden" stays null when the expected answer does not name it, but the key is still
        // present in the result.
        if (expected.contains("hidden")) hidden = expected["hidden"];
    }
    const char* panel = mYouWonPanel->visible ? "won" : mYouLostPanel->visible ? "lost" : "none";
    // With multi-board input and no board open this is null, and the sign count below is then 0.
    // The casts give both branches the same pointer type, as the conditional operator needs.
    const InputBoard* board = S::USE_MULTI_BOARD_INPUT ? static_cast<const InputBoard*>(openFractionBoard())
                                                       : static_cast<const InputBoard*>(mBoard.get());
    size_t signs = board ? const_cast<InputBoard*>(board)->grouping().mAreas.size() : 0;
    // Pairs that begin with a string become the keys of an object, while the two plain numbers of
    // "progress" become an array, for example [4, 12].
    return {{"task", task},
            {"hidden", hidden},
            {"answer", mAnswerShown},
            {"fractionBoard", mCurrentFracBoard},
            {"progress", {mProgressBar->mProgress, mProgressBar->mNumOfTasks}},
            {"panel", panel},
            {"signs", signs},
            {"requests", mPendingRequests.size()}};
}

bool GameView::playModeHosted(int suffixSlot) {
    // The dialog's slots: 0 trainer, 1 Zelkor, 2 gravity shot, 3 trick shot, 4 air shot, 5 Brivane.
    static constexpr int hosts[6] = {-1, play_hosts::ZELKOR, play_hosts::GRAVITY_SHOT, play_hosts::TRICK_SHOT,
                                     play_hosts::AIR_SHOT, play_hosts::BRIVANE};
    // Slot 0 has no host and its table entry is -1, so it is answered before the table is used.
    // The range check after it keeps the index within the six entries.
    if (suffixSlot == 0) return true;
    if (suffixSlot < 0 || suffixSlot > 5) return false;
    return play_hosts::built(hosts[suffixSlot]);
}

// Builds the whole screen once, hidden. The numbered order matters: placeControls reads the sizes
// of finished buttons, and children added later lie above earlier ones. Only the three timers get
// their listeners here; the handlers for buttons, keys and the recogniser are merely bound to
// methods and attached later.
GameView::GameView(Main* app) : mApp(app) {
    // 1. bar and boards
    mProgressBar = std::make_shared<ProgressBar>(1280, 800);
    mProgressBar->y = float(15 - yo());
    mBoard = std::make_shared<Board>(app, this);
    mFracBoardTop = std::make_shared<FractionBoard>(app, this, FRAC_BOARD_TOP);
    mFracBoardBottom = std::make_shared<FractionBoard>(app, this, FRAC_BOARD_BOTTOM);
    mFracBoardLeft = std::make_shared<FractionBoard>(app, this, FRAC_BOARD_LEFT);
    for (InputBoard* b : std::initializer_list<InputBoard*>{mBoard.get(), mFracBoardTop.get(), mFracBoardBottom.get(),
                                                            mFracBoardLeft.get()}) {
        // All four boards share one position and start hidden. setBoardsForLevel shows the single
        // board, and a pencil button shows a fraction board.
        b->x = b->y = -100;
        b->visible = false;
        b->setKeepAliveCoordiantes(10, 10);
    }
    visible = false;

    // 2. controls
    mBtnBack = imageButton("ImgBtn_BackToSelection");
    mBtnResetBoard = resetFace();
    mBtnShowNotepad = imageButton(Notepad::ImgBtnShowNotepad);
    if (S::DESIGN_REVERT_BACK_BUTTON_COLORS_IN_NOTEPAD)
        mBtnHideNotepad = stackedButton(Notepad::ImgBtnHideNotepad, Notepad::ImgBtnHideNotepadTop,
                                        S::DESIGN_MAIN_BG_COLOR, S::DESIGN_BUTTON_DOWN_COLOR, S::DESIGN_BUTTON_COLOR, 7);
    else
        mBtnHideNotepad = stackedButton(Notepad::ImgBtnHideNotepad, Notepad::ImgBtnHideNotepadTop,
                                        S::DESIGN_BUTTON_COLOR, S::DESIGN_BUTTON_DOWN_COLOR, S::DESIGN_MAIN_BG_COLOR, 7);
    mBtnResetNotepad = resetFace();
    mBtnClock = std::make_shared<BitmapSprite>(tinted("ImgBtn_Clock", S::DESIGN_BUTTON_COLOR));
    mBtnRecreateLevel = imageButton("ImgBtnRecreateLevel");
    // Each call builds a new button, since the three pencils need their own position, visibility,
    // name and handler.
    auto pencil = [] {
        return stackedButton("ImgBtnBottom", "ImgBtnPencilTop", S::DESIGN_BUTTON_COLOR, S::DESIGN_BUTTON_DOWN_COLOR,
                             S::DESIGN_MAIN_BG_COLOR);
    };
    mBtnFracInputTop = pencil();
    mBtnFracInputBottom = pencil();
    mBtnFracInputLeft = pencil();
    mBtnCloseFracBoard = stackedButton("ImgBtnBottom", "ImgBtnCheckTop", S::DESIGN_BUTTON_COLOR,
                                       S::DESIGN_BUTTON_DOWN_COLOR, S::DESIGN_MAIN_BG_COLOR);
    mBtnResetFracBoard = resetFace();
    mImgHint = AssetFactory::getImage("ImgHint");
    mImgHint->smoothing = true;
    // The colour is combined with 0xFF000000 to make it opaque: 0x336699 becomes 0xFF336699.
    auto strip = std::make_shared<pf::BitmapData>(200, 800, false, 0xFF000000u | S::DESIGN_MAIN_BG_COLOR);
    mImgExtraBg = std::make_shared<pf::Bitmap>(strip);
    mImgExtraBg->x = 1280 + 300;

    // Split button (Zelkor) and split wheel (Brivane, air shot).
    {
        auto btn = std::make_shared<pf::Sprite>();
        btn->graphics.lineStyle(float(S::DESIGN_BUTTON_BORDER_THICKNESS), S::DESIGN_SPLIT_BUTTON_BORDER_COLOR);
        btn->graphics.beginFill(S::DESIGN_SPLIT_BUTTON_COLOR);
        btn->graphics.drawRoundRect(0, 0, 172, 89, float(S::DESIGN_BUTTON_BORDER_RADIUS));
        btn->graphics.endFill();
        auto top = tinted("ImgBtnSplitTop", S::DESIGN_MAIN_BG_COLOR);
        // 86 and 44.5 are the middle of the 172 by 89 button, so the picture is centred in height
        // and sits 2 units left of the middle in width.
        top->x = 86 - top->width() / 2 - 2;
        top->y = 44.5f - top->height() / 2;
        btn->addChild(top);
        auto bird = AssetFactory::getImage("Bird");
        bird->smoothing = true;
        bird->x = 30;
        bird->y = 44.5f - bird->height() / 2 - 2;
        btn->addChild(bird);
        // Three birds stand in one column, 27 units above, level with and 27 units below the
        // single bird on the left.
        for (int k = -1; k <= 1; ++k) {
            auto b = AssetFactory::getImage("Bird");
            b->smoothing = true;
            b->x = 124;
            b->y = bird->y + 27 * k;
            btn->addChild(b);
        }
        btn->x = 10;
        // Measured upwards from 650: a gap of 30, the height of 89 and half the border, which is
        // drawn on the outline. With a border of 4 this gives 529.
        btn->y = float(650 - 30 - 89 - S::DESIGN_BUTTON_BORDER_THICKNESS / 2);
        btn->visible = false;
        mBtnSplitBird = btn;
    }
    {
        struct Spoke { double x, y, turn; };
        // Eight places around the centre (900, 666), clockwise from the top, each with its turn in
        // degrees. The first lies 80 units above the centre with a turn of -90, the third 80 units
        // to the right with a turn of 0, so the picture itself is drawn for the right side.
        const Spoke spokes[8] = {{900, 586, -90}, {955, 611, -45}, {980, 666, 0},  {955, 721, 45},
                                 {900, 746, 90},  {845, 721, 135}, {820, 666, 180}, {845, 611, 225}};
        // Pointers to the members let the loop store each new sprite in its member. The position
        // in this list is the direction number passed to the hosts, so the other wheel lists, the
        // names and mOnSplitWheel have to keep the same order.
        pf::DisplayObjectPtr* wheel[8] = {&mBtnSplitBirdN,  &mBtnSplitBirdNO, &mBtnSplitBirdO, &mBtnSplitBirdSO,
                                          &mBtnSplitBirdS,  &mBtnSplitBirdSW, &mBtnSplitBirdW, &mBtnSplitBirdNW};
        for (int i = 0; i < 8; ++i) {
            auto face = tinted("ImgBtnSplitWheel", S::DESIGN_BUTTON_COLOR);
            auto data = face->bitmapData;
            auto top = tinted("ImgBtnSplitWheelTop", S::DESIGN_BUTTON_COLOR);
            // The symbol and three birds are drawn into the face's own bitmap, so that the spoke
            // is a single picture and turns as a whole.
            data->drawBitmap(*top->bitmapData, pf::Matrix::translation(14, 20));
            for (auto [bx, by] : {std::pair{54.f, 31.f}, {50.f, 13.f}, {50.f, 49.f}}) {
                auto b = AssetFactory::getImage("BirdSplitWheel");
                data->drawBitmap(*b->bitmapData, pf::Matrix::translation(bx, by));
            }
            auto sprite = std::make_shared<BitmapSprite>(face, true);
            sprite->x = float(spokes[i].x + 50);
            sprite->y = float(spokes[i].y - 8);
            sprite->rotation = float(spokes[i].turn);
            sprite->visible = false;
            *wheel[i] = sprite;
        }
    }

    // 3. game hosts
    mHosts = createPlayHosts(app, this);

    // 4. children, bottom to top
    for (auto& host : mHosts) addChild(host);
    // Added after the hosts, so that the strip covers what they draw at its place but stays under
    // the bar and the boards.
    addChild(mImgExtraBg);
    addChild(mProgressBar);
    addChild(mBoard);
    addChild(mFracBoardTop);
    addChild(mFracBoardBottom);
    addChild(mFracBoardLeft);
    // Zelkor, air shot, Brivane, gravity shot, trick shot.
    for (int i : {play_hosts::ZELKOR, play_hosts::AIR_SHOT, play_hosts::BRIVANE, play_hosts::GRAVITY_SHOT,
                  play_hosts::TRICK_SHOT})
        if (PlaySling* sling = mHosts[i]->sling()) sling->setupSling();
    addChild(mBtnBack);
    mImgHint->visible = false;
    addChild(mImgHint);
    addChild(mBtnSplitBird);
    for (auto* b : {&mBtnSplitBirdN, &mBtnSplitBirdNO, &mBtnSplitBirdO, &mBtnSplitBirdSO, &mBtnSplitBirdS,
                    &mBtnSplitBirdSW, &mBtnSplitBirdW, &mBtnSplitBirdNW})
        addChild(*b);
    addChild(mBtnResetBoard);
    mNotepad = std::make_shared<Notepad>(app, this);
    mNotepad->x = -300;
    mNotepad->y = -100;
    mNotepad->visible = false;
    addChild(mNotepad);
    for (pf::DisplayObject* b : std::initializer_list<pf::DisplayObject*>{mBtnShowNotepad.get(), mBtnHideNotepad.get(),
                                                                       mBtnResetNotepad.get(), mBtnClock.get()})
        b->visible = false;
    // These buttons follow the notepad in the child order, so that they lie above it and can still
    // be pressed while it is open.
    addChild(mBtnShowNotepad);
    addChild(mBtnHideNotepad);
    addChild(mBtnResetNotepad);
    addChild(mBtnClock);
    for (auto* b : {&mBtnFracInputLeft, &mBtnFracInputTop, &mBtnFracInputBottom, &mBtnCloseFracBoard}) {
        (*b)->visible = false;
        addChild(*b);
    }
    mBtnResetFracBoard->visible = false;
    addChild(mBtnResetFracBoard);
    mBtnRecreateLevel->visible = false;
    addChild(mBtnRecreateLevel);
    // Has to come after all the buttons are built, because the places along the right edge are
    // worked out from their widths and heights.
    placeControls();
    // The names mostly repeat the member names. The back button is an exception, and the restart
    // buttons of the two panels, both called mBtnRestart, get different names so that they can be
    // told apart.
    mBtnBack->name = "mBtnBackToMenu";
    mBtnResetBoard->name = "mBtnResetBoard";
    mBtnShowNotepad->name = "mBtnShowNotepad";
    mBtnHideNotepad->name = "mBtnHideNotepad";
    mBtnResetNotepad->name = "mBtnResetNotepad";
    mBtnClock->name = "mBtnClock";
    mBtnRecreateLevel->name = "mBtnRecreateLevel";
    mBtnFracInputTop->name = "mBtnFracInputTop";
    mBtnFracInputBottom->name = "mBtnFracInputBottom";
    mBtnFracInputLeft->name = "mBtnFracInputLeft";
    mBtnCloseFracBoard->name = "mBtnCloseFracBoard";
    mBtnResetFracBoard->name = "mBtnResetFracBoard";
    mBtnSplitBird->name = "mBtnSplitBird";
    {
        const char* names[8] = {"mBtnSplitBirdN", "mBtnSplitBirdNO", "mBtnSplitBirdO", "mBtnSplitBirdSO",
                                "mBtnSplitBirdS", "mBtnSplitBirdSW", "mBtnSplitBirdW", "mBtnSplitBirdNW"};
        pf::DisplayObjectPtr wheel[8] = {mBtnSplitBirdN, mBtnSplitBirdNO, mBtnSplitBirdO, mBtnSplitBirdSO,
                                         mBtnSplitBirdS, mBtnSplitBirdSW, mBtnSplitBirdW, mBtnSplitBirdNW};
        for (int i = 0; i < 8; ++i) wheel[i]->name = names[i];
    }
    mBoard->name = "mBoard";
    mFracBoardTop->name = "mFracBoardTop";
    mFracBoardBottom->name = "mFracBoardBottom";
    mFracBoardLeft->name = "mFracBoardLeft";
    mNotepad->name = "mNotepad";

    // 5. panels
    mYouWonPanel = std::make_shared<YouWon>(this, engine());
    mYouLostPanel = std::make_shared<YouLost>(this);
    for (pf::DisplayObject* p : std::initializer_list<pf::DisplayObject*>{mYouWonPanel.get(), mYouLostPanel.get()}) {
        // 640 is half of the 1280 wide screen, so the panel is centred: one 400 wide would start
        // at 440.
        p->x = 640 - YouWon::PANEL_WIDTH / 2;
        p->y = 200;
        p->visible = false;
    }
    mYouWonPanel->name = "mYouWonPanel";
    mYouLostPanel->name = "mYouLostPanel";
    mYouWonPanel->mBtnRestart->name = "mBtnRestartWon";
    mYouLostPanel->mBtnRestart->name = "mBtnRestartLost";
    addChild(mYouWonPanel);
    addChild(mYouLostPanel);

    // 6. timers and handlers
    mOnYouLostTimer.set([this](pf::Event&) { onYouLostTimer(); });
    mOnYouWonTimer.set([this](pf::Event&) { onYouWonTimer(); });
    mOnShowNextTaskTimer.set([this](pf::Event&) { onShowNextTask(); });
    // The timer listeners stay attached for the life of the view. A timer is kept quiet by
    // resetting it, not by taking its listener off.
    mYouLostTimer.addEventListener(pf::TimerEvent::TIMER, mOnYouLostTimer);
    mYouWonTimer.addEventListener(pf::TimerEvent::TIMER, mOnYouWonTimer);
    mShowNextTaskTimer.addEventListener(pf::TimerEvent::TIMER, mOnShowNextTaskTimer);

    // The handlers capture this, so none of them may still be called once the view is gone.
    // Keeping them as members lets disableInteractivity remove the same handler that
    // enableInteractivity attached.
    mOnBack.set([this](pf::Event& e) { onBackButtonClick(e); });
    mOnResetBoard.set([this](pf::Event& e) { onResetBoardButtonClick(e); });
    mOnShowNotepad.set([this](pf::Event& e) { onShowNotepadClick(e); });
    mOnHideNotepad.set([this](pf::Event& e) { onHideNotepadClick(e); });
    mOnResetNotepad.set([this](pf::Event& e) { onResetNotepadClick(e); });
    mOnClock.set([this](pf::Event& e) { onClockButtonClick(e); });
    mOnFracTop.set([this](pf::Event&) { onFracInputClick(FRAC_BOARD_TOP); });
    mOnFracBottom.set([this](pf::Event&) { onFracInputClick(FRAC_BOARD_BOTTOM); });
    mOnFracLeft.set([this](pf::Event&) { onFracInputClick(FRAC_BOARD_LEFT); });
    mOnCloseFrac.set([this](pf::Event& e) { onCloseFractionInputClick(e); });
    mOnResetFrac.set([this](pf::Event& e) { onResetFractionInputClick(e); });
    mOnKey.set([this](pf::Event& e) { onKeyPress(static_cast<pf::KeyboardEvent&>(e)); });
    mOnMessage.set([this](pf::Event& e) { onRecognitionComplete(e); });
    mOnRecreateLevel.set([this](pf::Event&) { onRecreateLevelClick(); });
    mOnSplitBird.set([this](pf::Event&) { onSplitBirdButtonClick(); });
    // The index is captured by value, so that every handler keeps its own direction after the loop
    // has ended.
    for (int i = 0; i < 8; ++i) mOnSplitWheel[i].set([this, i](pf::Event&) { onSplitWheelButtonClick(i); });
}

// Stops the three timers, because their handlers capture this and a late tick would run on a
// destroyed view.
GameView::~GameView() {
    mYouWonTimer.stop();
    mYouLostTimer.stop();
    mShowNextTaskTimer.stop();
}

// ---------------------------------------------------------------- helpers

pf::DisplayObject* GameView::hostLayer(int i) const { return host(i); }

// An index outside the range, such as the -1 of a mode without a host, gives null instead of
// reading past mHosts. Callers therefore test the result before using it.
PlayHost* GameView::host(int i) const { return i >= 0 && i < play_hosts::COUNT ? mHosts[i].get() : nullptr; }

// Asked for anew on every call, so it follows the play mode in force at that moment. It is null
// when no host belongs to the mode.
PlayHost* GameView::activeHost() const { return host(play_hosts::activeIndex()); }

// The app's engine comes first, and the one given to useGameEngine is used only without it. Both
// can be missing, so callers test for null.
GameEngine* GameView::engine() const {
    if (mApp && mApp->mGameEngine) return mApp->mGameEngine.get();
    return mEngineWithoutApp;
}

void GameView::playClick() const {
    if (mApp && mApp->mSoundManager) mApp->mSoundManager->playClick();
}

double GameView::xo() const { return mApp && mApp->mScale > 0 ? mApp->mXOffset / mApp->mScale : 0; }
double GameView::yo() const { return mApp && mApp->mScale > 0 ? mApp->mYOffset / mApp->mScale : 0; }

// Any other number gives null. openFractionBoard relies on this to say that no board is open.
FractionBoard* GameView::fractionBoard(unsigned which) const {
    switch (which) {
        case FRAC_BOARD_TOP: return mFracBoardTop.get();
        case FRAC_BOARD_BOTTOM: return mFracBoardBottom.get();
        case FRAC_BOARD_LEFT: return mFracBoardLeft.get();
        default: return nullptr;
    }
}

FractionBoard* GameView::openFractionBoard() const { return fractionBoard(mCurrentFracBoard); }

// Board 0 of a request means the single board; the other numbers are those of the fraction boards.
// An unknown number gives null.
const InputBoard* GameView::requestBoard(unsigned board) const {
    if (board == 0) return mBoard.get();
    return fractionBoard(board);
}

// Returns a reference, so that callers can both read and set the flag of a board. An unknown
// number gets a spare flag that is set back to false on each call, so that a write to it has no
// effect later.
bool& GameView::rememberedResetFlag(unsigned which) {
    static bool none = false;
    switch (which) {
        case FRAC_BOARD_TOP: return mVisibleFracResetTop;
        case FRAC_BOARD_BOTTOM: return mVisibleFracResetBottom;
        case FRAC_BOARD_LEFT: return mVisibleFracResetLeft;
        default: none = false; return none;
    }
}

// Places the controls against the visible edges, which lie outside the 1280 by 800 area when the
// app has an offset. Left and top positions subtract the offset, right ones add it. It reads the
// sizes of the buttons, so they must exist.
void GameView::placeControls() {
    const double x0 = xo(), y0 = yo();
    mBtnBack->x = float(5 - x0);
    mBtnBack->y = float(5 - y0);
    mProgressBar->y = float(15 - y0);
    // With a button 90 wide the left edge is 1185 without an offset and 1265 with an offset of 80.
    const float right = float(1280 - 5 - mBtnResetBoard->width() + x0);
    mBtnResetBoard->x = right;
    mBtnResetBoard->y = 400 - mBtnResetBoard->height() / 2;
    mBtnShowNotepad->x = right;
    mBtnShowNotepad->y = float(5 - y0);
    // These three share the corner of mBtnShowNotepad. That is why opening the notepad or a
    // fraction board hides mBtnShowNotepad through hideInputButtons, and closing brings it back.
    for (pf::DisplayObject* b : std::initializer_list<pf::DisplayObject*>{mBtnRecreateLevel.get(), mBtnHideNotepad.get(),
                                                                       mBtnCloseFracBoard.get()}) {
        b->x = mBtnShowNotepad->x;
        b->y = mBtnShowNotepad->y;
    }
    mBtnClock->x = mBtnShowNotepad->x - mBtnShowNotepad->width() - 5;
    mBtnClock->y = mBtnShowNotepad->y;
    mBtnResetNotepad->x = right;
    mBtnResetNotepad->y = 400 - mBtnResetNotepad->height() / 2;
    mBtnResetFracBoard->x = right;
    mBtnResetFracBoard->y = 400 - mBtnResetFracBoard->height() / 2;
}

// Has to run when the app's scale or offset changes, since nothing else moves the controls and the
// hosts together. The limits passed on are the visible top, left and right edges: with a
// horizontal offset of 80, from -80 to 1360.
void GameView::updateOffset() {
    placeControls();
    for (auto& host : mHosts) {
        host->updateStartPositions();
        host->setBirdLimits(-yo(), -xo(), 1280 + xo());
    }
}

// ---------------------------------------------------------------- level start and end

void GameView::activate(unsigned gameLevel) {
    // 1.
    if (mApp) mApp->mCurrentView = Main::VIEW_GAME;

    // 2. background and game layers of the play mode
    if (mApp) {
        // The colour, sky and custom backgrounds are all turned off first, so that the menu's
        // background does not remain under the one chosen below.
        for (auto* layer : {&mApp->mImgBgColor, &mApp->mImgBgSky})
            if (*layer) (*layer)->visible = false;
        if (S::DESIGN_USE_CUTOM_BITMAP_BACKGROUND && mApp->mImgBgCustom) mApp->mImgBgCustom->visible = false;
        if (S::USE_GLOBAL_BACKGROUND) {
            if (mApp->mImgBgColor) mApp->mImgBgColor->visible = true;
        } else if (mApp->mImgBgSky) {
            mApp->mImgBgSky->visible = true;
        }
    }
    // A single host is shown, the one of the current mode. If the index names none, all of them
    // stay hidden.
    const int shownHost = play_hosts::activeIndex();
    for (int i = 0; i < play_hosts::COUNT; ++i) mHosts[i]->visible = i == shownHost;
    // Moved to index 1, which is still among the hosts and so under the bar, the boards and the
    // controls.
    if (shownHost == play_hosts::GRAVITY_SHOT || shownHost == play_hosts::TRICK_SHOT)
        setChildIndex(mHosts[shownHost].get(), 1);
    // The bar counts tasks, and Zelkor and Brivane have no fixed number of them, as startPlayMode
    // shows.
    mProgressBar->visible = !S::USE_ZELKOR && !S::USE_BRIVANE;
    mImgExtraBg->visible = S::USE_ZELKOR;
    if (mApp && mApp->mImgBgBottom && (S::USE_MATH_AIR_SHOT || S::USE_BRIVANE)) mApp->mImgBgBottom->visible = true;

    // 3. controls
    mBtnResetBoard->visible = false;
    mBtnBack->visible = true;
    // The notepad may have been left open by the last game, so it is closed and its painting
    // switched off, not just hidden.
    mNotepad->visible = false;
    mNotepad->disablePainting();
    mBtnHideNotepad->visible = false;
    mBtnResetNotepad->visible = false;
    mBtnClock->visible = false;
    mBtnShowNotepad->visible = true;
    mBtnClock->x = mBtnShowNotepad->x - mBtnShowNotepad->width() - 5;
    mBtnClock->y = mBtnShowNotepad->y;
    // More see-through in the two modes whose simulation goes on at the slow step while the
    // notepad is open.
    mNotepad->alpha = (S::USE_ZELKOR || S::USE_BRIVANE) ? 0.85f : 0.94f;

    // 4. and 5. boards
    setBoardsForLevel();

    // 6.
    visible = true;
    enableInteractivity();
    // 7.
    showTask();
    // 8.
    hideYouWonPanel();
    hideYouLostPanel();
    // 9.
    mCurrentGameLevel = gameLevel;
    // 10.
    startPlayMode();
    // 11.
    mBtnRecreateLevel->visible = false;
}

// Brings every board to a closed state first and then opens what the input mode needs. With
// multi-board input the fraction boards are emptied but stay hidden until a pencil button is
// pressed. Otherwise the single board is shown, emptied and kept alive.
void GameView::setBoardsForLevel() {
    for (InputBoard* b : std::initializer_list<InputBoard*>{mBoard.get(), mFracBoardTop.get(), mFracBoardBottom.get(),
                                                            mFracBoardLeft.get()}) {
        b->visible = false;
        b->deactivateKeepAlive();
    }
    clearFractionInput();
    if (S::USE_MULTI_BOARD_INPUT) {
        mFracBoardTop->resetBoard();
        mFracBoardBottom->resetBoard();
        mFracBoardLeft->resetBoard();
    } else {
        mBoard->visible = true;
        mBoard->resetBoard();
        mBoard->activateKeepAlive();
    }
}

// Clears the buttons of the fraction input together with what was remembered about them, so that
// restoreInputButtons cannot bring back a pencil of an earlier task. It leaves mCurrentFracBoard
// alone, which stopGame resets.
void GameView::clearFractionInput() {
    for (auto* b : {&mBtnFracInputTop, &mBtnFracInputBottom, &mBtnFracInputLeft, &mBtnCloseFracBoard})
        (*b)->visible = false;
    mBtnResetFracBoard->visible = false;
    mVisibleFracResetTop = mVisibleFracResetBottom = mVisibleFracResetLeft = false;
    mVisibleFracInputTop = mVisibleFracInputBottom = mVisibleFracInputLeft = false;
}

// Sets up the counters of the mode and starts its host. It reads mCurrentGameLevel, so activate
// stores the level before calling it, and restart uses the level already stored.
void GameView::startPlayMode() {
    const int level = int(mCurrentGameLevel);
    if (S::USE_ZELKOR || S::USE_BRIVANE) {
        // The first time warp takes three right answers. clockRule raises this number each time,
        // so it has to be set back at every start.
        mCorrectAnswersToUnlockTimeWarp = 3;
        mCorrectAnswerCount = 0;
        mTimeWarpActive = false;
        if (PlayHost* host = activeHost()) host->startPhysics();
        return;
    }
    // Trainer, gravity shot, trick shot and air shot count their tasks on the bar.
    int tasks = 10 + level;
    // Stars already won on the level make it longer: level 3 with 2 stars has 10 + 3 + 2 = 15
    // tasks. The engine and the bar get the same number. Without an engine the stars are left out,
    // which gives 13.
    if (GameEngine* e = engine()) {
        tasks += e->getLevelNumberOfStars(level);
        e->mNumberOfQuestions = tasks;
    }
    mProgressBar->initialize(tasks);
    if (PlayHost* host = activeHost()) {
        // These two build a level in place of starting the physics directly. In a mode without a
        // host, filling the bar is all there is to do.
        if (S::USE_MATH_GRAVITY || S::USE_MATH_TRICK_SHOT)
            host->createFirstLevel();
        else
            host->startPhysics();
    }
}

// Attaches the handlers that the current input mode and play mode need. activate calls it and
// deactivate undoes it through disableInteractivity, so the two calls stay in pairs.
void GameView::enableInteractivity() {
    mBtnBack->enabled = true;
    mBtnBack->addEventListener(pf::MouseEvent::CLICK, mOnBack);
    if (S::USE_MULTI_BOARD_INPUT) {
        mBtnFracInputTop->addEventListener(pf::MouseEvent::CLICK, mOnFracTop);
        mBtnFracInputBottom->addEventListener(pf::MouseEvent::CLICK, mOnFracBottom);
        mBtnFracInputLeft->addEventListener(pf::MouseEvent::CLICK, mOnFracLeft);
        mBtnCloseFracBoard->addEventListener(pf::MouseEvent::CLICK, mOnCloseFrac);
        mBtnResetFracBoard->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnResetFrac);
    } else {
        // The reset buttons, the clock and the split buttons act on the press itself, while the
        // other buttons wait for a full click.
        mBtnResetBoard->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnResetBoard);
    }
    mBtnShowNotepad->addEventListener(pf::MouseEvent::CLICK, mOnShowNotepad);
    mBtnHideNotepad->addEventListener(pf::MouseEvent::CLICK, mOnHideNotepad);
    mBtnResetNotepad->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnResetNotepad);
    if (S::USE_ZELKOR) {
        mBtnSplitBird->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnSplitBird);
        mBtnClock->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnClock);
    } else if (S::USE_MATH_GRAVITY || S::USE_MATH_TRICK_SHOT) {
        mBtnRecreateLevel->addEventListener(pf::MouseEvent::CLICK, mOnRecreateLevel);
    } else if (S::USE_BRIVANE && !S::USE_MATH_AIR_SHOT) {
        // The Brivane and air shot settings may both be on. Air shot then gets no clock, though
        // the wheel below is attached for either of them.
        mBtnClock->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnClock);
    }
    if (S::USE_BRIVANE || S::USE_MATH_AIR_SHOT) {
        pf::DisplayObjectPtr wheel[8] = {mBtnSplitBirdN, mBtnSplitBirdNO, mBtnSplitBirdO, mBtnSplitBirdSO,
                                         mBtnSplitBirdS, mBtnSplitBirdSW, mBtnSplitBirdW, mBtnSplitBirdNW};
        for (int i = 0; i < 8; ++i) wheel[i]->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnSplitWheel[i]);
    }
    // The key listener sits on the stage, which does not belong to this view. It has to be removed
    // on leaving, or the back key would still end a game that is no longer shown.
    pf::Stage::instance().addEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
}

// Takes off every handler, whatever the mode, so that it does not depend on the settings still
// being those with which enableInteractivity ran.
void GameView::disableInteractivity() {
    mBtnBack->enabled = false;
    mBtnBack->removeEventListener(pf::MouseEvent::CLICK, mOnBack);
    mBtnFracInputTop->removeEventListener(pf::MouseEvent::CLICK, mOnFracTop);
    mBtnFracInputBottom->removeEventListener(pf::MouseEvent::CLICK, mOnFracBottom);
    mBtnFracInputLeft->removeEventListener(pf::MouseEvent::CLICK, mOnFracLeft);
    mBtnCloseFracBoard->removeEventListener(pf::MouseEvent::CLICK, mOnCloseFrac);
    mBtnResetFracBoard->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnResetFrac);
    mBtnResetBoard->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnResetBoard);
    mBtnShowNotepad->removeEventListener(pf::MouseEvent::CLICK, mOnShowNotepad);
    mBtnHideNotepad->removeEventListener(pf::MouseEvent::CLICK, mOnHideNotepad);
    mBtnResetNotepad->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnResetNotepad);
    mBtnSplitBird->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnSplitBird);
    mBtnClock->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnClock);
    mBtnRecreateLevel->removeEventListener(pf::MouseEvent::CLICK, mOnRecreateLevel);
    pf::DisplayObjectPtr wheel[8] = {mBtnSplitBirdN, mBtnSplitBirdNO, mBtnSplitBirdO, mBtnSplitBirdSO,
                                     mBtnSplitBirdS, mBtnSplitBirdSW, mBtnSplitBirdW, mBtnSplitBirdNW};
    for (int i = 0; i < 8; ++i) wheel[i]->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnSplitWheel[i]);
    pf::Stage::instance().removeEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
}

// Closes the notepad without calling restoreInputButtons, so that the answer buttons hidden when
// it was opened do not come back at the end of a game.
void GameView::hideNotepadAndButtons() {
    mNotepad->visible = false;
    mNotepad->disablePainting();
    mBtnShowNotepad->visible = false;
    mBtnHideNotepad->visible = false;
    mBtnResetNotepad->visible = false;
}

// Ends play but leaves the view visible and its handlers attached, because a won or lost panel may
// follow. deactivate does the rest when the screen is left.
void GameView::stopGame() {
    // 1. input boards: painting off on every board, so that no stroke of a
    // finished game is stored or sent.
    for (InputBoard* b : std::initializer_list<InputBoard*>{mBoard.get(), mFracBoardTop.get(), mFracBoardBottom.get(),
                                                            mFracBoardLeft.get()})
        b->disablePainting();
    if (S::USE_MULTI_BOARD_INPUT) {
        for (FractionBoard* b : {mFracBoardTop.get(), mFracBoardBottom.get(), mFracBoardLeft.get()}) {
            b->deactivateKeepAlive();
            b->visible = false;
        }
        for (auto* b : {&mBtnFracInputTop, &mBtnFracInputBottom, &mBtnFracInputLeft, &mBtnCloseFracBoard})
            (*b)->visible = false;
        mBtnResetFracBoard->visible = false;
        // With no board open, a reply that still arrives for a fraction board is dropped by
        // onRecognitionReply.
        mCurrentFracBoard = FRAC_BOARD_NONE;
    } else {
        mBoard->deactivateKeepAlive();
        mBoard->resetBoard();
    }
    // 2.
    if (mTaskRenderer) mTaskRenderer->step2HideTask();
    // 3.
    mBtnResetBoard->visible = false;
    // 4. the play mode
    if (PlayHost* host = activeHost()) host->stopPhysics();
    if (S::USE_ZELKOR || S::USE_BRIVANE) {
        mBtnClock->visible = false;
        mTimeWarpActive = false;
    }
    // In the trainer the timer may be waiting to show the next task. Without this reset a task
    // would appear after the game has ended.
    mShowNextTaskTimer.reset();
    // 5.
    mBtnBack->visible = true;
    hideNotepadAndButtons();
    mBtnRecreateLevel->visible = false;
}

// Only starts the wait; the panel appears in onYouWonTimer. Resetting first makes a repeated call
// begin the wait anew. showYouLostPanel works the same way.
void GameView::showYouWonPanel() {
    mYouWonTimer.reset();
    mYouWonTimer.start();
}

void GameView::showYouLostPanel() {
    mYouLostTimer.reset();
    mYouLostTimer.start();
}

// The engine hears of the completed level before the panel is asked to show its stars, so the
// order of these two calls matters. The trainer calls this directly after its last task, without
// the wait.
void GameView::onYouWonTimer() {
    if (GameEngine* e = engine()) e->levelCompleted(int(mCurrentGameLevel));
    mYouWonPanel->displayLevelCompletedStars();
    mYouWonPanel->visible = true;
    if (mApp && mApp->mSoundManager) mApp->mSoundManager->playWon();
    mBtnShowNotepad->visible = false;
}

void GameView::onYouLostTimer() {
    mYouLostPanel->visible = true;
    if (mApp && mApp->mSoundManager) mApp->mSoundManager->playLost();
}

// Also resets the timer, so that a panel still waiting to appear does not come up over the next
// game or the menu. hideYouLostPanel does the same for its own timer.
void GameView::hideYouWonPanel() {
    mYouWonTimer.reset();
    mYouWonPanel->visible = false;
}

void GameView::hideYouLostPanel() {
    mYouLostTimer.reset();
    mYouLostPanel->visible = false;
}

// Starts the same level again with the objects already built. setNextTask raises the task serial,
// so replies to writing from the ended game no longer count. The task is shown before
// startPlayMode sets the counters and the host.
void GameView::restart() {
    playClick();
    if (mTaskManager) mTaskManager->resetDontRepeatArray();
    setNextTask();
    // stopGame switched this off at the end of the last game.
    mBoard->activateKeepAlive();
    mBtnResetBoard->visible = false;
    mBtnBack->visible = true;
    hideNotepadAndButtons();
    mBtnClock->visible = false;
    mBtnShowNotepad->visible = true;
    // The fraction boards start empty, as at the level's start: ink, sign areas
    // or a remembered reset button of the game just ended would belong to no task.
    if (S::USE_MULTI_BOARD_INPUT) {
        mFracBoardTop->resetBoard();
        mFracBoardBottom->resetBoard();
        mFracBoardLeft->resetBoard();
        clearFractionInput();
    }
    showTask();
    startPlayMode();
}

// The one way out of the screen, for the back button, the back key and goBackToMainMenu. The game
// is stopped and the panels and their timers are cleared before deactivate takes the handlers off,
// and the main view is activated last, when this view is already hidden.
void GameView::leaveScreen(bool backButton) {
    GameEngine* e = engine();
    // With this setting, leaving by the back button counts the level as completed.
    if (backButton && S::INCREMENT_PROGRESS_ON_RETURN_TO_MAIN && e) e->levelCompleted(int(mCurrentGameLevel));
    // The hint is hidden only when the flag of the mode is false. Without an engine, or in a mode
    // that no branch names, the value stays true and the hint is left as it is. Leaving by any way
    // but the back button reads mFirstBirdLaunched in every mode.
    bool firstTimeFlag = true;
    if (e) {
        if (!backButton || S::USE_ZELKOR || S::USE_MATH_AIR_SHOT || S::USE_BRIVANE)
            firstTimeFlag = e->mFirstBirdLaunched;
        else if (S::USE_MATH_GRAVITY)
            firstTimeFlag = e->mFirstGravityCompleted;
        else if (S::USE_MATH_TRICK_SHOT)
            firstTimeFlag = e->mFirstTrickShotCompleted;
    }
    if (!firstTimeFlag) hideHint();
    if (backButton) playClick();
    stopGame();
    hideYouWonPanel();
    hideYouLostPanel();
    deactivate();
    if (mApp && mApp->mMainView) mApp->mMainView->activate();
}

void GameView::onBackButtonClick(pf::Event&) { leaveScreen(true); }

void GameView::goBackToMainMenu() { leaveScreen(false); }

// Keys other than back pass through untouched. For the back key the platform's own action is
// prevented and no further listener sees the event, so that one press leaves this screen and does
// nothing more.
void GameView::onKeyPress(pf::KeyboardEvent& e) {
    if (e.keyCode != pf::Keys::BACK) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    leaveScreen(true);
}

// Gives the menu its background again, removes the handlers and hides the boards and the view. It
// does not stop the physics or the timers, so leaveScreen calls stopGame first.
void GameView::deactivate() {
    if (mApp) {
        for (auto* layer : {&mApp->mImgBgColor, &mApp->mImgBgSky, &mApp->mImgBgBottom})
            if (*layer) (*layer)->visible = false;
        if (S::DESIGN_USE_CUTOM_BITMAP_BACKGROUND) {
            if (mApp->mImgBgCustom) mApp->mImgBgCustom->visible = true;
        } else if (mApp->mImgBgColor) {
            mApp->mImgBgColor->visible = true;
        }
    }
    disableInteractivity();
    for (InputBoard* b : std::initializer_list<InputBoard*>{mBoard.get(), mFracBoardTop.get(), mFracBoardBottom.get(),
                                                            mFracBoardLeft.get()}) {
        b->deactivateKeepAlive();
        b->visible = false;
    }
    visible = false;
}

// ---------------------------------------------------------------- the task loop

void GameView::setNextTask() {
    trace("setNextTask()");
    // Raised before anything else, so that every request sent for an earlier task is out of date
    // from here on.
    ++mTaskSerial;
    // The order is fixed: the old task is taken off, a new one is made, and then it is laid out.
    // Showing it is left to showTask, so that a play mode can prepare a task now and present it
    // later.
    if (mTaskRenderer) mTaskRenderer->step2HideTask();
    if (mTaskManager) mTaskManager->step3GenerateTask();
    if (mTaskRenderer) mTaskRenderer->step4PrepareConfiguredTaskForDisplay();
}

// Presents the task that setNextTask prepared and opens it for an answer. With enablePainting
// false the task is shown, but writing has to wait for enableAnswerInput.
void GameView::showTask(bool enablePainting) {
    mCurrentTaskCorrectlyAndwered = false;
    mAnswerShown = "none";
    mDontEnableFracInputButtonsOnStep5 = S::USE_MULTI_BOARD_INPUT && !enablePainting;
    // Cleared before step5ShowTask, so that a request made during that step is kept until
    // enableAnswerInput.
    mShowFracInputTopOnEnableAnswerInput = false;
    mShowFracInputBottomOnEnableAnswerInput = false;
    mShowFracInputLeftOnEnableAnswerInput = false;
    if (mTaskRenderer) mTaskRenderer->step5ShowTask();
    if (!S::USE_MULTI_BOARD_INPUT && enablePainting) mBoard->enablePainting();
    // Tells the notepad that its notes belong to an earlier task, and they are wiped the next time
    // it is opened.
    mNewTaskShown = true;
    mBtnShowNotepad->visible = true;
    if (S::USE_MATH_GRAVITY || S::USE_MATH_TRICK_SHOT) {
        if (!S::USE_MULTI_BOARD_INPUT) mBoard->visible = true;
        // The level is dimmed while the task is waiting for its answer; onRightAnswer sets it back
        // to full strength.
        mHosts[S::USE_MATH_GRAVITY ? play_hosts::GRAVITY_SHOT : play_hosts::TRICK_SHOT]->alpha = 0.3f;
    }
}

// The second half of showTask(false). For fraction boards it shows just the pencil buttons that
// were asked for while the task was shown, and then forgets the requests, so that a second call
// shows nothing new.
void GameView::enableAnswerInput() {
    if (!S::USE_MULTI_BOARD_INPUT) {
        mBoard->enablePainting();
        return;
    }
    if (mShowFracInputTopOnEnableAnswerInput) mBtnFracInputTop->visible = true;
    if (mShowFracInputBottomOnEnableAnswerInput) mBtnFracInputBottom->visible = true;
    if (mShowFracInputLeftOnEnableAnswerInput) mBtnFracInputLeft->visible = true;
    mShowFracInputTopOnEnableAnswerInput = false;
    mShowFracInputBottomOnEnableAnswerInput = false;
    mShowFracInputLeftOnEnableAnswerInput = false;
}

void GameView::setupWorker() {
    if (mApp && mApp->mVCWorker) setupWorker(*mApp->mVCWorker);
}

// Both channels are shared and the listener is attached before the worker starts, so that the
// worker finds its channels at once and its first reply is not missed.
void GameView::setupWorker(pf::Worker& worker) {
    mWorkerToMain = worker.createMessageChannel(true);
    mMainToWorker = worker.createMessageChannel(false);
    worker.setSharedProperty("workerToMain", mWorkerToMain);
    worker.setSharedProperty("mainToWorker", mMainToWorker);
    mWorkerToMain->addEventListener(pf::Event::CHANNEL_MESSAGE, mOnMessage);
    worker.start();
}

void GameView::sendRecognitionRequest(const pf::Message& areas, unsigned board) {
    // A stroke that ends before the recogniser is connected is not sent.
    if (!mMainToWorker || !areas.is_array() || areas.empty()) return;
    const InputBoard* b = requestBoard(board);
    // One entry is stored for each message sent, because replies are matched by order alone. It
    // notes the board, the task and the state of the ink at this moment. Sending without an entry
    // would shift every later reply to the wrong request.
    mPendingRequests.push_back({board, mTaskSerial, b ? b->inkSerial() : 0u});
    mMainToWorker->send(areas);
}

void GameView::onRecognitionComplete(pf::Event&) {
    if (!mWorkerToMain) return;
    std::optional<pf::Message> message = mWorkerToMain->receive();
    if (!message) return;
    AnswerArray result;
    if (message->is_array()) {
        for (const auto& v : *message) {
            // Only whole numbers from -1000 to 1000 are taken, which also keeps the conversion to
            // int from overflowing. A single bad value empties the reply: [3, 5000] counts as no
            // reading at all. A message that is not an array ends up empty as well.
            if (!v.is_number_integer() || v.get<long long>() < -1000 || v.get<long long>() > 1000) {
                result.clear();
                break;
            }
            result.push_back(v.get<int>());
        }
    }
    // A malformed reply still answers its request, and is applied to nothing.
    if (result.size() == size_t(Answer::LENGTH) && Answer::outOfRange(result) >= 0) result.clear();
    onRecognitionReply(result);
}

// Matches a reply to its request, drops it if anything has changed since, and then shows or judges
// it. Fraction boards only get their part shown here; the single board is judged straight away.
void GameView::onRecognitionReply(const AnswerArray& result) {
    // Replies come back in the order of the requests: the oldest outstanding
    // request is the one this reply answers. With none outstanding (a reply
    // handed in by a tool) it stands for the board and task on the screen.
    const unsigned shown = S::USE_MULTI_BOARD_INPUT ? mCurrentFracBoard : 0u;
    const InputBoard* shownBoard = requestBoard(shown);
    PendingRequest asked{shown, mTaskSerial, shownBoard ? shownBoard->inkSerial() : 0u};
    if (!mPendingRequests.empty()) {
        asked = mPendingRequests.front();
        mPendingRequests.pop_front();
    }
    // Tested after the request has been taken from the queue, so that an empty or malformed reply
    // still uses up its entry and the next reply meets the right one.
    if (result.size() != size_t(Answer::LENGTH)) return;
    if (mYouWonPanel->visible || mYouLostPanel->visible) return;
    // Asked for another task, or the task was already accepted: never counted twice.
    if (asked.task != mTaskSerial || mCurrentTaskCorrectlyAndwered) return;
    // The writing it read was wiped, crossed out or reset since.
    const InputBoard* askedBoard = requestBoard(asked.board);
    // A request sent at ink serial 4 is dropped if the board now stands at 5, since the reading
    // belongs to writing that is no longer there.
    if (askedBoard && askedBoard->inkSerial() != asked.ink) return;

    if (S::USE_MULTI_BOARD_INPUT) {
        // Only the board it was asked for, while that board is open.
        if (asked.board == FRAC_BOARD_NONE || asked.board != mCurrentFracBoard) return;
        // The reading is kept with its request, so that lastReading can tell later whether it
        // still fits the task and the ink.
        mReadings[asked.board] = {result, asked};
        mBtnResetFracBoard->visible = true;
        if (Answer::hasUnreadableSign(result)) mAnswerShown = "unrecognised";
        // The part is put in place but not judged, because the other parts may still be missing.
        // The verdict falls when the board is closed.
        if (mTaskRenderer) mTaskRenderer->step8SetAnswerValue(result);
        return;
    }

    if (asked.board != 0) return;
    mReadings[0] = {result, asked};
    // A reply with an unreadable sign in any place is not a number: it is
    // drawn red with its question marks and never judged.
    if (!Answer::isRecognised(result) || Answer::hasUnreadableSign(result)) {
        mAnswerShown = "unrecognised";
        mBtnResetBoard->visible = true;
        if (mTaskRenderer) {
            mTaskRenderer->step8SetAnswerValue(result, true);
            mTaskRenderer->step9SetFinalPositionAndShowAnswer();
        }
        return;
    }
    // Without a task manager an answer never counts as right. The result is drawn in both cases
    // before the two ways part.
    bool right = mTaskManager && mTaskManager->step4ProcessAnswer(result);
    if (mTaskRenderer) mTaskRenderer->step9SetFinalPositionAndShowAnswer();
    if (!right) {
        mAnswerShown = "red";
        mBtnResetBoard->visible = true;
        return;
    }
    // The board is closed and emptied before the play mode reacts, so that no further stroke is
    // added to a task already solved.
    mBoard->disablePainting();
    mBoard->resetBoard();
    mBtnResetBoard->visible = false;
    mBtnShowNotepad->visible = false;
    onRightAnswer(true);
}

// Gives the last reading of a board only while it still holds: same task, same ink and a reply
// that was kept. In every other case, including a board number out of range, it is null. The
// pointer leads into mReadings, so the next reading of that board changes what it shows.
const AnswerArray* GameView::lastReading(unsigned board) const {
    if (board >= mReadings.size()) return nullptr;
    const Reading& r = mReadings[board];
    const InputBoard* b = requestBoard(board);
    if (r.reply.empty() || r.asked.task != mTaskSerial || !b || b->inkSerial() != r.asked.ink) return nullptr;
    return &r.reply;
}

// The shared end of both input modes. The play mode gets its new level or bird first, then the
// task is marked as accepted, and then the next one is prepared.
void GameView::onRightAnswer(bool singleBoard) {
    mAnswerShown = "green";
    // The play mode's reaction.
    if (PlayHost* host = activeHost()) {
        if (S::USE_MATH_GRAVITY || S::USE_MATH_TRICK_SHOT) host->createLevel();
        if (PlaySling* sling = host->sling()) sling->reloadBird();
    }
    if (S::USE_MATH_GRAVITY || S::USE_MATH_TRICK_SHOT) {
        if (singleBoard) mBoard->visible = false;
        mHosts[S::USE_MATH_GRAVITY ? play_hosts::GRAVITY_SHOT : play_hosts::TRICK_SHOT]->alpha = 1;
    }
    if (S::USE_ZELKOR || S::USE_BRIVANE) clockRule();

    // Set while the old task is still current, so that a reply arriving during the trainer's pause
    // cannot count it again. showTask clears it.
    mCurrentTaskCorrectlyAndwered = true;
    // The trainer counts the task and shows the next one after a pause. The other modes prepare
    // the next task at once but do not show it here, because the player first uses the shot just
    // won.
    if (S::USE_MATH_TRAINER) {
        mProgressBar->questionAnswered();
        mShowNextTaskTimer.reset();
        mShowNextTaskTimer.start();
    } else {
        setNextTask();
    }
}

// Runs after the trainer's pause. When the bar is full the game is stopped and the won panel opens
// without a second wait; otherwise the next task is made and shown at once.
void GameView::onShowNextTask() {
    if (mProgressBar->allTasksCompleted()) {
        stopGame();
        onYouWonTimer();
    } else {
        setNextTask();
        showTask();
    }
}

void GameView::onResetBoardButtonClick(pf::Event&) {
    mBtnResetBoard->visible = false;
    if (S::USE_MULTI_BOARD_INPUT) return;
    mAnswerShown = "none";
    if (mTaskRenderer) mTaskRenderer->step10HideIncorrectAnswer();
    mBoard->resetBoard();
}

// With multi-board input mAnswerShown is left alone, because it covers the parts of several boards
// and wiping one says nothing about the others.
void GameView::deactivateBoardResetButton() {
    // A wipe or the last sign crossed out: the answer is taken out next.
    if (!S::USE_MULTI_BOARD_INPUT) mAnswerShown = "none";
    if (S::USE_MULTI_BOARD_INPUT)
        mBtnResetFracBoard->visible = false;
    else
        mBtnResetBoard->visible = false;
}

// Notes which answer buttons are visible and hides them while the notepad or a fraction board is
// open. restoreInputButtons has to follow before the next call, or the hidden state would be noted
// and the buttons lost. Hiding mBtnShowNotepad keeps the notepad from being opened over an open
// board.
void GameView::hideInputButtons(bool hideBackButton) {
    mShowResetBoardOnReturnFromNotepad = mBtnResetBoard->visible;
    mVisibleFracInputTop = mBtnFracInputTop->visible;
    mVisibleFracInputBottom = mBtnFracInputBottom->visible;
    mVisibleFracInputLeft = mBtnFracInputLeft->visible;
    mBtnResetBoard->visible = false;
    mBtnFracInputTop->visible = false;
    mBtnFracInputBottom->visible = false;
    mBtnFracInputLeft->visible = false;
    mBtnShowNotepad->visible = false;
    if (hideBackButton) mBtnBack->visible = false;
}

// Only shows buttons and hides none. The back and notepad buttons come back without having been
// noted, as both belong to the normal screen.
void GameView::restoreInputButtons() {
    if (mShowResetBoardOnReturnFromNotepad) mBtnResetBoard->visible = true;
    if (mVisibleFracInputTop) mBtnFracInputTop->visible = true;
    if (mVisibleFracInputBottom) mBtnFracInputBottom->visible = true;
    if (mVisibleFracInputLeft) mBtnFracInputLeft->visible = true;
    mBtnShowNotepad->visible = true;
    mBtnBack->visible = true;
}

// ---------------------------------------------------------------- fraction input

void GameView::onFracInputClick(unsigned which) {
    FractionBoard* board = fractionBoard(which);
    if (!board) return;
    // Names the board to which replies, the reset button and the close button now refer.
    mCurrentFracBoard = which;
    // All three pencils disappear here, so a second board cannot be opened over the first. The
    // back button stays.
    hideInputButtons(false);
    board->visible = true;
    mBtnCloseFracBoard->visible = true;
    board->enablePainting();
    // A board that already had a reading when it was closed gets its reset button back on
    // reopening.
    if (rememberedResetFlag(which)) mBtnResetFracBoard->visible = true;
    playClick();
}

// Closes the open board and judges the fraction as a whole. The board's state is saved first, then
// the normal buttons return, and only then is the task manager asked.
void GameView::processFractionInput() {
    // A task is accepted once; a second call (a late reply, a reset that finds
    // the parts still right) must not count it again.
    if (mCurrentTaskCorrectlyAndwered) return;
    if (FractionBoard* open = openFractionBoard()) {
        open->disablePainting();
        open->visible = false;
        // Has to be read before the button is hidden and the current board is set to none below,
        // or the state would be lost or filed under no board.
        if (mBtnResetFracBoard->visible) rememberedResetFlag(mCurrentFracBoard) = true;
    }
    mBtnCloseFracBoard->visible = false;
    mBtnResetFracBoard->visible = false;
    restoreInputButtons();
    mCurrentFracBoard = FRAC_BOARD_NONE;

    // The array is empty because the parts were already handed over one by one through
    // step8SetAnswerValue. A false result need not mean a wrong answer, as parts may be missing,
    // so "red" is reported only if a red display is on the row.
    if (!mTaskManager || !mTaskManager->step4ProcessAnswer(AnswerArray{})) {
        if (anyOperandShown(*this, Operand::COLOR_RED)) mAnswerShown = "red";
        return;
    }

    // A remembered reset button marks a board with a reading. Those boards are emptied for the
    // next task and their flags cleared.
    for (unsigned which : {FRAC_BOARD_BOTTOM, FRAC_BOARD_LEFT, FRAC_BOARD_TOP}) {
        if (rememberedResetFlag(which)) {
            rememberedResetFlag(which) = false;
            fractionBoard(which)->resetBoard();
        }
    }
    mBtnShowNotepad->visible = false;
    onRightAnswer(false);
}

void GameView::onCloseFractionInputClick(pf::Event&) {
    processFractionInput();
    playClick();
}

void GameView::onResetFractionInputClick(pf::Event&) {
    // With no board open there is no part to clear (a button left from a late reply).
    if (mCurrentFracBoard != FRAC_BOARD_NONE && !mCurrentTaskCorrectlyAndwered && mTaskRenderer) {
        mTaskRenderer->step10HideIncorrectAnswer();
        // The accepted flag is read a second time because it may have changed during
        // step10HideIncorrectAnswer. The verdict returns to "none" only when no other part is
        // still shown in red.
        if (!mCurrentTaskCorrectlyAndwered && !anyOperandShown(*this, Operand::COLOR_RED)) mAnswerShown = "none";
    }
    // The open board is looked up again here, not taken from before the step, since it may have
    // been closed in the meantime.
    if (FractionBoard* open = openFractionBoard()) {
        rememberedResetFlag(mCurrentFracBoard) = false;
        open->resetBoard();
    }
    mBtnResetFracBoard->visible = false;
}

// ---------------------------------------------------------------- notepad

void GameView::onShowNotepadClick(pf::Event&) {
    mNotepad->visible = true;
    mNotepad->enablePainting();
    mBtnHideNotepad->visible = true;
    hideInputButtons(true);
    // Notes made for the current task are kept, and the reset button is offered with them. Notes
    // from an earlier task are wiped on opening, which leaves nothing to reset.
    if (mNotepad->mSomethingPainted) {
        if (mNewTaskShown)
            mNotepad->resetBoard();
        else
            mBtnResetNotepad->visible = true;
    }
    mNewTaskShown = false;
    playClick();
    if (S::USE_ZELKOR || S::USE_BRIVANE) {
        // The simulation slows down while the player is calculating. During a time warp it already
        // runs at this step, so nothing is changed.
        if (!mTimeWarpActive)
            if (PlayHost* host = activeHost()) host->mTimeStep = WARP_STEP;
        // Remembered so that onHideNotepadClick can bring the clock back only if it was on offer
        // before.
        mShowClockButtonOnHidingNotepad = mBtnClock->visible;
        mBtnClock->visible = false;
    }
}

void GameView::onHideNotepadClick(pf::Event&) {
    restoreInputButtons();
    mNotepad->visible = false;
    mNotepad->disablePainting();
    mBtnHideNotepad->visible = false;
    mBtnResetNotepad->visible = false;
    playClick();
    if (S::USE_ZELKOR || S::USE_BRIVANE) {
        // During a time warp the slow step stays after the notepad is closed, and autoEndTimeWarp
        // ends it.
        if (!mTimeWarpActive)
            if (PlayHost* host = activeHost()) host->mTimeStep = WORLD_STEP;
        mBtnClock->visible = mShowClockButtonOnHidingNotepad;
    }
}

void GameView::onResetNotepadClick(pf::Event&) {
    mNotepad->resetBoard();
    mBtnResetNotepad->visible = false;
}

// ---------------------------------------------------------------- physics games' controls

void GameView::clockRule() {
    ++mCorrectAnswerCount;
    // The first clock comes after 3 right answers, the next after 4 more, then 5. Answers given
    // while the clock is on offer or the warp is running are still counted, so the next clock may
    // come with the first right answer afterwards.
    if (!mBtnClock->visible && !mTimeWarpActive && mCorrectAnswerCount >= mCorrectAnswersToUnlockTimeWarp) {
        mCorrectAnswerCount = 0;
        ++mCorrectAnswersToUnlockTimeWarp;
        if (mApp && mApp->mSoundManager) mApp->mSoundManager->playTimeWarpEnabled();
        mBtnClock->visible = true;
    }
}

void GameView::onClockButtonClick(pf::Event&) {
    if (mApp && mApp->mSoundManager) mApp->mSoundManager->playTimeWarp();
    mBtnClock->visible = false;
    // From here the notepad no longer changes the step. The warp lasts until autoEndTimeWarp is
    // called.
    mTimeWarpActive = true;
    if (PlayHost* host = activeHost(); host && (S::USE_ZELKOR || S::USE_BRIVANE)) {
        host->mTimeStep = WARP_STEP;
        host->mTimeWarpFrameCount = 0;
    }
}

void GameView::autoEndTimeWarp() {
    if (mApp && mApp->mSoundManager) mApp->mSoundManager->playEndTimeWarp();
    // The notepad's slow step stays while it is open.
    if (PlayHost* host = activeHost(); host && (S::USE_ZELKOR || S::USE_BRIVANE))
        host->mTimeStep = mNotepad->visible ? WARP_STEP : WORLD_STEP;
    mTimeWarpActive = false;
}

// Only Zelkor sets a place for the hint here; in the other modes it appears where it already
// stands.
void GameView::showHint() {
    if (S::USE_ZELKOR) {
        mImgHint->x = 175;
        mImgHint->y = 440;
    }
    mImgHint->visible = true;
}

void GameView::hideHint() { mImgHint->visible = false; }

void GameView::showSplitBirdButton() { mBtnSplitBird->visible = true; }
void GameView::hideSplitBirdButton() { mBtnSplitBird->visible = false; }

void GameView::showSplitBirdWheel() {
    mSplitWheelUseCount = 0;
    for (auto* b : {&mBtnSplitBirdN, &mBtnSplitBirdNO, &mBtnSplitBirdO, &mBtnSplitBirdSO, &mBtnSplitBirdS,
                    &mBtnSplitBirdSW, &mBtnSplitBirdW, &mBtnSplitBirdNW})
        (*b)->visible = true;
}

// Also clears the use count, so that the next wheel starts with both of its choices. With
// showNextTask the task prepared by onRightAnswer is presented now.
void GameView::hideSplitBirdWheel(bool showNextTask) {
    mSplitWheelUseCount = 0;
    for (auto* b : {&mBtnSplitBirdN, &mBtnSplitBirdNO, &mBtnSplitBirdO, &mBtnSplitBirdSO, &mBtnSplitBirdS,
                    &mBtnSplitBirdSW, &mBtnSplitBirdW, &mBtnSplitBirdNW})
        (*b)->visible = false;
    if (showNextTask) showTask();
}

void GameView::onSplitBirdButtonClick() { mHosts[play_hosts::ZELKOR]->onSplitBirdButtonClick(); }

// Each spoke can be used once, and the whole wheel goes after the second choice. It is hidden
// before the host is told. In air shot this also brings up the next task, while Brivane leaves
// that to others.
void GameView::onSplitWheelButtonClick(int direction) {
    pf::DisplayObjectPtr wheel[8] = {mBtnSplitBirdN, mBtnSplitBirdNO, mBtnSplitBirdO, mBtnSplitBirdSO,
                                     mBtnSplitBirdS, mBtnSplitBirdSW, mBtnSplitBirdW, mBtnSplitBirdNW};
    wheel[direction]->visible = false;
    ++mSplitWheelUseCount;
    if (S::USE_BRIVANE) {
        if (mSplitWheelUseCount > 1) hideSplitBirdWheel();
        mHosts[play_hosts::BRIVANE]->onSplitWheelButtonClick(direction);
    } else {
        if (mSplitWheelUseCount > 1) hideSplitBirdWheel(true);
        mHosts[play_hosts::AIR_SHOT]->onSplitWheelButtonClick(direction);
    }
    if (mApp && mApp->mSoundManager) mApp->mSoundManager->playSplit();
}

// Replaces the current level with a new one without touching the task or the counters. The old
// level is destroyed first, so that the two never stand side by side.
void GameView::onRecreateLevelClick() {
    playClick();
    mBtnRecreateLevel->visible = false;
    if (PlayHost* host = activeHost(); host && (S::USE_MATH_GRAVITY || S::USE_MATH_TRICK_SHOT)) {
        host->destroyCurrentLevel();
        host->createLevel();
        if (S::USE_MATH_TRICK_SHOT) host->activateBarsInteractivity();
    }
}

// Keeps a plain pointer that the view does not own, so the engine has to outlive it. An app's
// engine still takes precedence, which is why the panel is given the result of engine() and not
// the argument.
void GameView::useGameEngine(GameEngine* gameEngine) {
    mEngineWithoutApp = gameEngine;
    mYouWonPanel->mGameEngine = engine();
}
