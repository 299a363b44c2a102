/*
 * Links the scenario runner to the practice screen in both directions. Outward, addPracticeState
 * merges the game view's own description into the JSON state, fills in the expected answer for two
 * kinds of task manager when they report none, and adds what each board holds. Inward,
 * practiceReplyCommand turns nine words into an answer array, checks it and hands it to the game
 * view. Nothing is kept here between calls; without a game view the first adds nothing and the
 * second fails.
 */
#include "play/PracticeCommands.h"

#include <charconv>
#include <string>

#include "Main.h"
#include "games/AnswerArray.h"
#include "games/generic/ThreeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"
#include "utils/Board.h"
#include "utils/FractionBoard.h"
#include "utils/SignAreas.h"
#include "views/GameView.h"

namespace {

// Whole numbers print as such.
nlohmann::json number(double v) {
    // A value that survives the round trip through long long becomes a JSON integer: 3.0 is
    // written as 3, while 2.5 stays 2.5.
    if (v == double(static_cast<long long>(v))) return static_cast<long long>(v);
    return v;
}

nlohmann::json fractionAnswer(const Fraction& f) {
    return {{"whole", number(f.mValueLeft)}, {"numerator", number(f.mValueTop)},
            {"denominator", number(f.mValueBottom)}};
}

// The expected answer of the families that do not tell it themselves yet.
nlohmann::json expectedOf(const ITaskManager* m) {
    if (auto* t = dynamic_cast<const ThreeFractionsManager*>(m)) {
        nlohmann::json a = fractionAnswer(t->slotFraction());
        a["hidden"] = t->mTaskType == ThreeFractionsManager::TASK_TYPE_RIGHT_OPERAND  ? "right"
                      : t->mTaskType == ThreeFractionsManager::TASK_TYPE_LEFT_OPERAND ? "left"
                                                                                       : "result";
        return a;
    }
    if (auto* s = dynamic_cast<const ThirdGradeSimpleFractionsManager*>(m)) {
        nlohmann::json a = fractionAnswer(s->mRightFraction);
        a["hidden"] = "result";
        return a;
    }
    // Null tells addPracticeState that no answer is known, and it then leaves `task` and `hidden`
    // as they are.
    return nullptr;
}

// The signs of a reply in writing order: minus, digits ("?" unreadable), comma.
nlohmann::json readingOf(const AnswerArray& a) {
    // Elements 1 to 6 hold the signs, 7 is 1 for a minus, and 8 is the number of signs before the
    // comma. With 1, 2, 5 in the first places and 1 in element 8, the comma goes in ahead of the
    // second sign, giving "1,25".
    std::vector<std::string> signs;
    if (a[7] == 1) signs.push_back("-");
    int i = 1;
    for (; i <= 6 && a[size_t(i)] != Answer::NONE; ++i) {
        if (a[8] == i - 1) signs.push_back(",");
        signs.push_back(a[size_t(i)] >= 0 && a[size_t(i)] <= 9 ? std::string(1, char('0' + a[size_t(i)])) : "?");
    }
    // The loop places a comma only before a sign, so one that follows the last sign is added here:
    // 1, 2, 5 with element 8 at 3 gives "125,".
    if (a[8] == i - 1) signs.push_back(",");
    std::string text;
    for (const std::string& t : signs) text += t;
    return {{"signs", signs}, {"text", text}, {"recognised", Answer::isRecognised(a)}};
}

// Each board: whether it is open, its sign areas (and the strokes in each), what the recogniser read on it (null
// when nothing is read on the ink it holds) and what its last stroke did; and which
// board the latest stroke went to.
void addBoardsState(const GameView& g, nlohmann::json& state) {
    struct Named {
        unsigned board;
        const char* name;
        InputBoard* input;
    };
    const Named boards[] = {{0, "single", g.board()},
                            {GameView::FRAC_BOARD_LEFT, "whole", g.fractionBoard(GameView::FRAC_BOARD_LEFT)},
                            {GameView::FRAC_BOARD_TOP, "numerator", g.fractionBoard(GameView::FRAC_BOARD_TOP)},
                            {GameView::FRAC_BOARD_BOTTOM, "denominator", g.fractionBoard(GameView::FRAC_BOARD_BOTTOM)}};
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json latest;
    // Only a serial above 0 can win, so `lastStroke` stays null until some board has one; on a tie
    // the board listed first keeps its place.
    unsigned latestSerial = 0;
    for (const Named& b : boards) {
        if (!b.input) continue;
        const SignAreas& areas = b.input->grouping();
        const SignAreas::LastStroke& last = areas.lastStroke();
        const AnswerArray* read = g.lastReading(b.board);
        nlohmann::json stroke = {{"event", SignAreas::eventName(last.event)}, {"touched", last.touched}};
        std::vector<size_t> strokes;
        for (const SignArea& a : areas.mAreas) strokes.push_back(a.strokes.size());
        out[b.name] = {{"open", b.input->visible && b.input->paintingEnabled()},
                       {"areas", areas.mAreas.size()},
                       {"strokes", strokes},
                       {"read", read ? readingOf(*read) : nlohmann::json()},
                       {"lastStroke", stroke}};
        if (last.serial > latestSerial) {
            latestSerial = last.serial;
            latest = stroke;
            latest["board"] = b.name;
        }
    }
    state["boards"] = out;
    state["lastStroke"] = latest;
}

}  // namespace

void addPracticeState(Main& app, nlohmann::json& state) {
    if (!app.mGameView) return;
    nlohmann::json s = app.mGameView->describeState();
    const ITaskManager* m = app.mGameView->mTaskManager;
    // The manager's own answer takes precedence; expectedOf is only a fallback.
    if (m && m->expectedAnswer().is_null()) {
        nlohmann::json e = expectedOf(m);
        if (e.is_object()) {
            for (const char* key : {"whole", "numerator", "denominator"}) s["task"][key] = e[key];
            s["hidden"] = e["hidden"];
        }
    }
    // update replaces keys of the same name, and the boards are added after it, so `boards` and
    // `lastStroke` end up as addBoardsState wrote them.
    state.update(s);
    addBoardsState(*app.mGameView, state);
}

bool practiceReplyCommand(Main& app, const std::vector<std::string>& words, std::string& error) {
    // One more than the answer length, because words[0] is the command itself.
    if (words.size() != size_t(Answer::LENGTH) + 1) {
        error = "'reply' takes nine whole numbers";
        return false;
    }
    AnswerArray result;
    for (size_t i = 1; i < words.size(); ++i) {
        int v = 0;
        const char* b = words[i].data();
        const char* e = b + words[i].size();
        // from_chars stops at the first character it cannot use, so "3x" leaves ptr short of e and
        // is refused below, as is a leading plus sign.
        auto [ptr, ec] = std::from_chars(b, e, v);
        if (ec == std::errc::result_out_of_range) {
            error = "'reply': element " + std::to_string(i - 1) + " is out of range: '" + words[i] + "'";
            return false;
        }
        if (ec != std::errc() || ptr != e) {
            error = "'reply': not a whole number: '" + words[i] + "'";
            return false;
        }
        result.push_back(v);
    }
    int low = 0, high = 0;
    // A negative result means each element lies within its limits; otherwise it is the index of
    // the bad one, and low and high are its limits for the message.
    if (int bad = Answer::outOfRange(result, &low, &high); bad >= 0) {
        error = "'reply': element " + std::to_string(bad) + " is " + std::to_string(result[size_t(bad)]) +
                ", outside " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    // Tested last, so a malformed line is reported as such even when no practice screen is open.
    if (!app.mGameView) {
        error = "'reply': no practice screen";
        return false;
    }
    // The same path as a reply off the channel, request queue included.
    app.mGameView->onRecognitionReply(result);
    return true;
}
