#include "play/PracticeCommands.h"

#include <charconv>
#include <string>

#include "Main.h"
#include "games/AnswerArray.h"
#include "games/generic/ThreeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"
#include "views/GameView.h"

namespace {

// Whole numbers print as such.
nlohmann::json number(double v) {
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
    return nullptr;
}

}  // namespace

void addPracticeState(Main& app, nlohmann::json& state) {
    if (!app.mGameView) return;
    nlohmann::json s = app.mGameView->describeState();
    const ITaskManager* m = app.mGameView->mTaskManager;
    if (m && m->expectedAnswer().is_null()) {
        nlohmann::json e = expectedOf(m);
        if (e.is_object()) {
            for (const char* key : {"whole", "numerator", "denominator"}) s["task"][key] = e[key];
            s["hidden"] = e["hidden"];
        }
    }
    state.update(s);
}

bool practiceReplyCommand(Main& app, const std::vector<std::string>& words, std::string& error) {
    if (words.size() != size_t(Answer::LENGTH) + 1) {
        error = "'reply' takes nine whole numbers";
        return false;
    }
    AnswerArray result;
    for (size_t i = 1; i < words.size(); ++i) {
        int v = 0;
        const char* b = words[i].data();
        const char* e = b + words[i].size();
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
    if (int bad = Answer::outOfRange(result, &low, &high); bad >= 0) {
        error = "'reply': element " + std::to_string(bad) + " is " + std::to_string(result[size_t(bad)]) +
                ", outside " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    if (!app.mGameView) {
        error = "'reply': no practice screen";
        return false;
    }
    // The same path as a reply off the channel, request queue included.
    app.mGameView->onRecognitionReply(result);
    return true;
}
