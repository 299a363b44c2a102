/*
 * Reads a number from an answer array and keeps unreadable input apart from a value, so that
 * equals can reject it before comparing.
 */
#include "games/WrittenNumber.h"

#include "games/TaskManagerScaffold.h"

namespace WrittenNumber {

std::optional<double> read(const AnswerArray& result) {
    if (result.size() >= std::size_t(Answer::LENGTH) && result[0] == Answer::NOT_RECOGNISED) return std::nullopt;
    if (Answer::hasUnreadableSign(result)) return std::nullopt;
    bool anySign = false;
    // One filled place among 1 to 6 is enough, even if the first is empty.
    for (std::size_t i = 1; i <= 6 && i < result.size(); ++i) anySign |= result[i] != Answer::NONE;
    if (!anySign) return std::nullopt;
    return TaskManagerScaffold::converResultToNumber(result);
}

bool equals(const AnswerArray& result, double expected) {
    const std::optional<double> v = read(result);
    return v && *v == TaskManagerScaffold::round6(expected);
}

}  // namespace WrittenNumber
