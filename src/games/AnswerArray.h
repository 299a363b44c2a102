#pragma once
// The recogniser's reply: nine integers.
//   [0]    10 when the writing was not recognised (read only for the single board)
//   [1..6] sign codes of the written signs, left-aligned; -1 for none, 10 unreadable
//   [7]    1 when a minus stands before the number
//   [8]    signs before the decimal comma, or -1 for no comma
// processFractionInput passes an empty array to the fraction managers.
#include <vector>

using AnswerArray = std::vector<int>;

namespace Answer {
constexpr int LENGTH = 9;
constexpr int NOT_RECOGNISED = 10;
constexpr int NONE = -1;
// Whether the reply has the nine elements and element 0 says recognised.
bool isRecognised(const AnswerArray& result);
// Whether any of elements 1 to 6 is an unreadable sign (code 10).
bool hasUnreadableSign(const AnswerArray& result);
// The reply the worker gives for writing it cannot read at all.
AnswerArray notRecognised();
// The place (0 to 8) of the first element outside its range, -1 when every one is
// inside, and the range it breaks; the length must be LENGTH.
int outOfRange(const AnswerArray& result, int* low = nullptr, int* high = nullptr);
}  // namespace Answer
