/*
 * Plays the practice and drag-and-drop screens for a script and reports what they show.
 * gameCommand picks the handler by the first word, and the handlers reach the game through
 * injected pointer events and through answer arrays passed to GameView::onRecognitionReply. After
 * each event or reply they run a frame before looking at the result. Failure travels in the error
 * string, while the screens themselves hold the progress, so a handler asks again whether the task
 * is answered after steps that may have finished it.
 */
#include "play/GameCommands.h"

#include <chrono>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <numeric>
#include <cstdio>
#include <thread>

#include "AppSettings.h"
#include "Main.h"
#include "games/AnswerArray.h"
#include "games/ITaskManager.h"
#include "platform/Application.h"
#include "utils/GameManagerLoader.h"
#include "utils/physics/UI/YouLost.h"
#include "utils/physics/UI/YouWon.h"
#include "platform/Sound.h"
#include "utils/ProgressBar.h"
#include "utils/SoundManager.h"
#include "utils/drag_and_drop/DragAndDropSprites.h"
#include "views/GameView.h"
#include "views/DragAndDropTaskView.h"

namespace play {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// A press and release on the middle of an object, a frame each, as `tap @NAME` does.
bool tapObject(pf::DisplayObject* o) {
    // An object that is not shown gets no events at all, and the false result lets callers tell a
    // missing button from a tap that had no effect.
    if (!isShown(o)) return false;
    // The middle is measured once, before the press, so both events land on the same stage point
    // even if the object changes while it is held down.
    pf::Rectangle b = o->getBounds(&pf::Stage::instance());
    float x = b.x + b.width / 2, y = b.y + b.height / 2;
    auto& app = pf::Application::instance();
    app.injectPointer(pf::PointerPhase::Down, x, y, 0);
    app.runFor(kFrameMs);
    app.injectPointer(pf::PointerPhase::Up, x, y, 0);
    app.runFor(kFrameMs);
    return true;
}

// Tolerates null and keeps a name that is already set, so preparing the same root twice changes
// nothing.
void nameIfUnnamed(pf::DisplayObject* o, const char* name) {
    if (o && o->name.empty()) o->name = name;
}

}  // namespace

// Slot 0 stays 0, slots 1 to 6 take the digits from the left, slot 7 is 1 for a minus, and slot 8
// is left at NONE because a whole number has no decimal mark. For -42 that gives 4 and 2 in slots
// 1 and 2, NONE in slots 3 to 6, and 1 in slot 7. Digits after the sixth are dropped, so callers
// check the size first.
std::vector<int> digitsReply(long long value) {
    std::vector<int> a{0, Answer::NONE, Answer::NONE, Answer::NONE, Answer::NONE, Answer::NONE, Answer::NONE, 0,
                       Answer::NONE};
    if (value < 0) {
        a[7] = 1;
        value = -value;
    }
    const std::string s = std::to_string(value);
    for (size_t i = 0; i < s.size() && i < 6; ++i) a[i + 1] = s[i] - '0';
    return a;
}

std::vector<int> numberReply(double value) {
    // Starts from the array for zero; its single digit in slot 1 is overwritten below, since the
    // text has at least one digit before the point.
    std::vector<int> a = digitsReply(0);
    a[7] = value < 0 ? 1 : 0;
    // At most six signs, with the decimals the value needs (never a trailing zero).
    char text[64];
    // Rounds to six decimals. 2.5 becomes "2.500000", is trimmed to "2" and "5", and goes out as
    // the digits 2, 5 with 1 in slot 8: the number of digits before the decimal mark. A value
    // without decimals gets -1 there.
    std::snprintf(text, sizeof text, "%.6f", std::fabs(value));
    std::string digits = text;
    size_t point = digits.find('.');
    std::string decimals = digits.substr(point + 1);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    digits = digits.substr(0, point);
    std::string all = digits + decimals;
    for (size_t i = 0; i < all.size() && i < 6; ++i) a[i + 1] = all[i] - '0';
    a[8] = decimals.empty() ? -1 : int(digits.size());
    return a;
}

void prepareForScenario(Main& root) {
    // Task families kept from an earlier root of this process would draw on that root's screen.
    GameManagerLoader::resetForTests();
    // These settings and the reset above are shared by the whole process, so they are applied even
    // if the root has no practice screen.
    AppSettings::GENERATE_RANDOM_PROGRESS = false;
    AppSettings::INCREMENT_PROGRESS_ON_RETURN_TO_MAIN = false;
    GameView* g = root.mGameView.get();
    if (!g) return;
    nameIfUnnamed(g->backButton(), "mBtnBackToMenu");
    nameIfUnnamed(g->mBtnFracInputTop.get(), "mBtnFracInputTop");
    nameIfUnnamed(g->mBtnFracInputBottom.get(), "mBtnFracInputBottom");
    nameIfUnnamed(g->mBtnFracInputLeft.get(), "mBtnFracInputLeft");
    nameIfUnnamed(g->checkButton(), "mBtnCloseFracBoard");
    nameIfUnnamed(g->fracResetButton(), "mBtnResetFracBoard");
    nameIfUnnamed(g->boardResetButton(), "mBtnResetBoard");
    nameIfUnnamed(g->showNotepadButton(), "mBtnShowNotepad");
    nameIfUnnamed(g->hideNotepadButton(), "mBtnHideNotepad");
    // Both end panels call their button mBtnRestart, so the names given here carry a suffix to let
    // a script tap the one it means.
    if (auto* won = g->youWonPanel()) nameIfUnnamed(won->mBtnRestart.get(), "mBtnRestartWon");
    if (auto* lost = g->youLostPanel()) nameIfUnnamed(lost->mBtnRestart.get(), "mBtnRestartLost");
}

void addGameState(Main& root, nlohmann::json& state) {
    if (GameView* g = root.mGameView.get()) state["accepted"] = g->currentTaskCorrectlyAnswered();
    if (SoundManager* m = root.mSoundManager.get())
        state["sound"] = {{"device", pf::audio::driverName()},
                          {"spoken", m->spokenClipsStarted()},
                          {"effects", m->effectClipsStarted()},
                          {"playing", m->isSoundPlaying()},
                          {"played", m->spokenClipsStarted() + m->effectClipsStarted() > 0}};
    // The block is written whenever the drag-and-drop view exists, even while it is hidden;
    // scripts tell the two cases apart by "shown".
    if (DragAndDropTaskView* v = root.mDragAndDropView.get()) {
        const DragAndDropGameEngine& e = *v->mGameEngine;
        // Indexed by the engine's state number, so the names must stay in the order of that enum,
        // and a state added there needs a name here or the lookup runs past the array.
        static const char* const kStates[] = {"idle", "fading", "waiting", "gliding", "pause", "sound", "pause-after"};
        auto tiles = nlohmann::json::array();
        // Positions are rounded to whole units. Entry i belongs to tile i + 1, the same numbering
        // dragTile uses.
        for (auto& t : v->mDigitSpriteArray) tiles.push_back({std::lround(t->x), std::lround(t->y)});
        state["dnd"] = {{"shown", v->visible},
                        {"slots", {v->mOperand1->mCurrentValue, v->mOperand2->mCurrentValue, v->mResult->mCurrentValue}},
                        {"task", {e.mNumOperand1, e.mNumOperand2, e.mNumResult}},
                        {"blank", e.blankSlot()},
                        {"sign", v->mPlus->visible ? "+" : v->mMinus->visible ? "-" : ""},
                        {"answer", e.mCurrentTaskRightAnswer},
                        {"tiles", tiles},
                        {"dragging", v->draggedTile() ? v->draggedTile()->mAnswerValue : 0},
                        {"input", v->takesInput()},
                        {"state", kStates[int(e.state())]},
                        {"progress", {v->mProgressBar->mProgress, v->mProgressBar->mNumOfTasks}},
                        {"level", e.mCurrentGameLevel}};
    }
}

namespace {

// Frames, with the real time the worker needs between them, until nothing is outstanding.
void waitReplies(Main& root, std::string& error) {
    GameView* g = root.mGameView.get();
    if (!g) {
        error = "'wait-replies': no practice screen";
        return;
    }
    using Clock = std::chrono::steady_clock;
    // The limit is measured in real time on a steady clock, not in frames run, because the
    // recogniser works on its own thread and a change of the system time must not shorten or
    // stretch the wait.
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    auto& app = pf::Application::instance();
    // With nothing outstanding this returns without running a frame. A stop request also ends the
    // loop, and then error stays empty although replies may still be due.
    while (g->outstandingRequests() > 0 && !stopRequested()) {
        if (Clock::now() > giveUp) {
            error = "'wait-replies': the recogniser left " + std::to_string(g->outstandingRequests()) +
                    " requests unanswered for 30 s";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app.runFor(kFrameMs);
    }
}

constexpr long long kMaxWritten = 999999;  // six signs on a board

bool writable(long long v) { return v >= -kMaxWritten && v <= kMaxWritten; }

}  // namespace

// Inputs are rounded to whole numbers and the first fitting form wins. 2 1/3 gives 7 over 3. 5000
// 1/300 would need 1500001 on top, so with the left board it becomes 5000, 1 and 300. 5000 0/300
// without the left board is reduced by 300 to 5000 over 1.
std::vector<PartToWrite> fractionPlan(double whole, double top, double bottom, bool leftOffered) {
    // Beyond these no form fits (and the products below stay far from overflowing).
    constexpr double kLimit = 1e12;
    // Written as a negated "all below" test so that NaN, for which every comparison is false, is
    // turned away as well.
    if (!(std::fabs(whole) < kLimit && std::fabs(top) < kLimit && std::fabs(bottom) < kLimit)) return {};
    const long long w = std::llround(std::fabs(whole)), t = std::llround(std::fabs(top)),
                    b = std::llround(std::fabs(bottom));
    // A minus on the whole part or the numerator makes the number negative, and a minus on the
    // denominator turns the sign round, so -1 over -2 comes out positive. The magnitudes above
    // carry no sign, and the plan puts it on the first part only.
    const long long sign = (whole < 0 || top < 0) != (bottom < 0) ? -1 : 1;
    // Two factors just under the limit multiply to about 1e24, past the 9.2e18 a long long holds,
    // so the product is tested by division before it is formed. The w > 0 test also keeps that
    // division from dividing by zero.
    if (b == 0 || (w > 0 && b > (LLONG_MAX - t) / w)) return {};
    const long long improper = w * b + t;
    if (writable(improper) && writable(b))
        return {{GameView::FRAC_BOARD_TOP, sign * improper}, {GameView::FRAC_BOARD_BOTTOM, b}};
    if (leftOffered && w != 0 && writable(w)) {
        // With a zero numerator the whole part says everything, so the other two boards stay out
        // of the plan.
        if (t == 0) return {{GameView::FRAC_BOARD_LEFT, sign * w}};
        if (writable(t) && writable(b))
            return {{GameView::FRAC_BOARD_LEFT, sign * w}, {GameView::FRAC_BOARD_TOP, t}, {GameView::FRAC_BOARD_BOTTOM, b}};
    }
    const long long g = std::gcd(improper, b);
    if (g > 1 && writable(improper / g) && writable(b / g))
        return {{GameView::FRAC_BOARD_TOP, sign * (improper / g)}, {GameView::FRAC_BOARD_BOTTOM, b / g}};
    return {};
}

namespace {

// Any value other than top or bottom yields the left pencil, so FRAC_BOARD_NONE must not be
// passed.
pf::DisplayObject* pencilOf(GameView& g, unsigned board) {
    return board == GameView::FRAC_BOARD_TOP      ? g.mBtnFracInputTop.get()
           : board == GameView::FRAC_BOARD_BOTTOM ? g.mBtnFracInputBottom.get()
                                                  : g.mBtnFracInputLeft.get();
}

// Opens a fraction board as a child does: the check button closes the open one first.
bool openBoard(GameView& g, unsigned board, std::string& error) {
    if (g.mCurrentFracBoard == board) return true;
    if (g.mCurrentFracBoard != GameView::FRAC_BOARD_NONE && !tapObject(g.checkButton())) {
        error = "'reply-right': the check button is not shown";
        return false;
    }
    // Closing the previous board can hand in the part that completes the answer. True then comes
    // back without the wanted board being open, so callers must test for an answered task again
    // before they write.
    if (g.currentTaskCorrectlyAnswered()) return true;
    // The tap alone proves little: the view must also report this board as the current one, or the
    // digits would go to another board.
    if (!tapObject(pencilOf(g, board)) || g.mCurrentFracBoard != board) {
        error = "'reply-right': the pencil button of board " + std::to_string(board) + " does not open it";
        return false;
    }
    return true;
}

void replyRight(Main& root, std::string& error) {
    GameView* g = root.mGameView.get();
    if (!g || root.mCurrentView != Main::VIEW_GAME || !g->visible) {
        error = "'reply-right': the practice screen is not open";
        return;
    }
    if (g->currentTaskCorrectlyAnswered()) {
        error = "'reply-right': the task on the screen is answered already";
        return;
    }
    // Without a task manager this is a null value, which the object test below turns into the "no
    // known answer" error.
    const nlohmann::json expected = g->mTaskManager ? g->mTaskManager->expectedAnswer() : nlohmann::json();
    if (!expected.is_object()) {
        error = "'reply-right': the task on the screen has no known answer";
        return;
    }
    auto& app = pf::Application::instance();
    // A child lets the recogniser read what was written, and puts the notepad away, first.
    waitReplies(root, error);
    // One of the replies waited for may itself have answered the task, and then there is nothing
    // left to write.
    if (!error.empty() || g->currentTaskCorrectlyAnswered()) return;
    if (isShown(g->hideNotepadButton())) tapObject(g->hideNotepadButton());

    if (!AppSettings::USE_MULTI_BOARD_INPUT) {
        // The single board: the number itself.
        if (!expected.contains("value")) {
            error = "'reply-right': the task on the screen asks for no single number";
            return;
        }
        const double value = expected["value"].get<double>();
        // Keeps the part before the decimal mark within six digits: 999999 passes and 1000000 does
        // not. The negated form rejects NaN too.
        if (!(std::fabs(value) < 1e6)) {
            error = "'reply-right': the answer " + expected["value"].dump() + " has more signs than a board takes";
            return;
        }
        g->onRecognitionReply(numberReply(value));
        app.runFor(kFrameMs);
        if (!g->currentTaskCorrectlyAnswered()) error = "'reply-right': the right number was not accepted";
        return;
    }
    if (!expected.contains("numerator") || !expected.contains("denominator") ||
        expected["denominator"].get<double>() == 0) {
        error = "'reply-right': the task on the screen has no fraction answer";
        return;
    }
    // The pencils show with no board open.
    if (g->mCurrentFracBoard != GameView::FRAC_BOARD_NONE && !tapObject(g->checkButton())) {
        error = "'reply-right': the check button is not shown";
        return;
    }
    // That tap can hand in a part already written and so finish the task.
    if (g->currentTaskCorrectlyAnswered()) return;
    // Whether the left board is offered is read from its pencil, so this must come after the open
    // board has been closed; otherwise a hidden pencil would rule out the mixed form.
    const std::vector<PartToWrite> plan =
        fractionPlan(expected.value("whole", 0.0), expected["numerator"].get<double>(),
                     expected["denominator"].get<double>(), isShown(g->mBtnFracInputLeft.get()));
    if (plan.empty()) {
        error = "'reply-right': the answer has a part of more signs than a board takes";
        return;
    }
    // A part the answer does not use (a wrong or unreadable one) is reset first.
    for (unsigned board : {GameView::FRAC_BOARD_LEFT, GameView::FRAC_BOARD_TOP, GameView::FRAC_BOARD_BOTTOM}) {
        bool used = std::any_of(plan.begin(), plan.end(), [&](const PartToWrite& p) { return p.board == board; });
        // Only boards that still hold a part and whose pencil can be tapped need the detour of
        // opening and resetting.
        if (used || !g->fractionBoardKeepsAPart(board) || !isShown(pencilOf(*g, board))) continue;
        if (!openBoard(*g, board, error)) return;
        if (g->currentTaskCorrectlyAnswered()) return;
        if (!tapObject(g->fracResetButton())) {
            error = "'reply-right': the reset button of board " + std::to_string(board) + " is not shown";
            return;
        }
    }
    // Opening the next board closes the one before it with the check button, so each part is
    // handed in on the way to the next and only the last needs a tap of its own.
    for (const PartToWrite& p : plan) {
        if (g->currentTaskCorrectlyAnswered()) break;
        if (!openBoard(*g, p.board, error)) return;
        if (g->currentTaskCorrectlyAnswered()) break;
        g->onRecognitionReply(digitsReply(p.value));
        app.runFor(kFrameMs);
    }
    // Every part written and the last board still open: the check button hands them in.
    if (!g->currentTaskCorrectlyAnswered() && g->mCurrentFracBoard != GameView::FRAC_BOARD_NONE)
        tapObject(g->checkButton());
    // The loops leave early when the task is solved, so success is judged here by the view's own
    // verdict.
    if (!g->currentTaskCorrectlyAnswered()) error = "'reply-right': the right parts were not accepted";
}

}  // namespace

// Drags tile `value` from where it lies onto the middle of the blank, a frame a step,
// as a finger would.
void dragTile(Main& root, int value, std::string& error) {
    // Both end points are measured before the press, because the tile moves once the drag has
    // begun.
    DragAndDropTaskView* v = root.mDragAndDropView.get();
    if (!v || !v->visible) {
        error = "the drag-and-drop screen is not shown";
        return;
    }
    if (value < 1 || value > DragAndDropTaskView::NUM_TILES) {
        error = "tiles are 1 to 10";
        return;
    }
    auto& stage = pf::Stage::instance();
    pf::Rectangle from = v->mDigitSpriteArray[size_t(value - 1)]->getBounds(&stage);
    // The order must match the numbers blankSlot() returns: first operand, second operand, result.
    DragAndDropOperand* slots[3] = {v->mOperand1.get(), v->mOperand2.get(), v->mResult.get()};
    pf::Rectangle to = slots[v->mGameEngine->blankSlot()]->getBounds(&stage);
    float x0 = from.x + from.width / 2, y0 = from.y + from.height / 2;
    float x1 = to.x + to.width / 2, y1 = to.y + to.height / 2;
    auto& app = pf::Application::instance();
    app.injectPointer(pf::PointerPhase::Down, x0, y0, 0);
    app.runFor(kFrameMs);
    const int steps = 6;
    // The sixth move already reaches the blank, so the release happens where the finger rests.
    // From x 100 to 400 the moves go to 150, 200, 250, 300, 350 and 400.
    for (int i = 1; i <= steps; ++i) {
        app.injectPointer(pf::PointerPhase::Move, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, 0);
        app.runFor(kFrameMs);
    }
    app.injectPointer(pf::PointerPhase::Up, x1, y1, 0);
    app.runFor(kFrameMs);
}

// The result says whether the word belongs to this function, not whether it worked: a wrong
// argument count or a failed play still returns true, with error set.
bool gameCommand(Main& root, const std::vector<std::string>& words, std::string& error) {
    if (!words.empty() && (words[0] == "drag-right" || words[0] == "drag-tile")) {
        if (words[0] == "drag-right" && words.size() == 1) {
            // Without a drag-and-drop view 0 is passed on; dragTile reports the missing screen
            // before it looks at the number.
            dragTile(root, root.mDragAndDropView ? root.mDragAndDropView->mGameEngine->mCurrentTaskRightAnswer : 0, error);
        } else if (words[0] == "drag-tile" && words.size() == 2) {
            // Text that is no number becomes 0, which dragTile refuses as outside 1 to 10.
            int value = std::atoi(words[1].c_str());
            dragTile(root, value, error);
        } else {
            error = words[0] == "drag-right" ? "'drag-right' takes no arguments" : "'drag-tile' takes a tile 1 to 10";
        }
        return true;
    }
    if (words.empty() || (words[0] != "reply-right" && words[0] != "wait-replies")) return false;
    if (words.size() != 1)
        error = "'" + words[0] + "' takes no arguments";
    else if (words[0] == "reply-right")
        replyRight(root, error);
    else
        waitReplies(root, error);
    return true;
}

}  // namespace play
