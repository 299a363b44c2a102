#pragma once
// How every whole-number and decimal task reads the answer on the single board.
#include <optional>

#include "games/AnswerArray.h"

namespace WrittenNumber {
// The written number (digits, decimal comma and minus honoured, rounded to 6
// places); nothing when the reply is not recognised or any sign is unreadable,
// so such a reply is never judged right.
std::optional<double> read(const AnswerArray& result);
// Whether the reply reads as exactly `expected`.
bool equals(const AnswerArray& result, double expected);
}  // namespace WrittenNumber
