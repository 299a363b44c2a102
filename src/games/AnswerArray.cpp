/*
 * Tests the recogniser's replies and builds the one for unreadable writing, keeping no state
 * between calls.
 */
#include "games/AnswerArray.h"

#include <cstddef>

namespace Answer {

// The length is tested first, so an empty or short array counts as not recognised and element 0 is
// not read.
bool isRecognised(const AnswerArray& result) {
    return result.size() >= std::size_t(LENGTH) && result[0] != NOT_RECOGNISED;
}

bool hasUnreadableSign(const AnswerArray& result) {
    for (std::size_t i = 1; i <= 6 && i < result.size(); ++i)
        if (result[i] == NOT_RECOGNISED) return true;
    return false;
}

int outOfRange(const AnswerArray& result, int* low, int* high) {
    // Recognised flag, first sign, following signs, minus, signs before the comma.
    static const int lows[LENGTH] = {0, 0, -1, -1, -1, -1, -1, -1, -1};
    static const int highs[LENGTH] = {10, 10, 10, 10, 10, 10, 10, 1, 6};
    // A first sign of -1 returns 1 with the range 0 to 10.
    for (int i = 0; i < LENGTH && i < int(result.size()); ++i)
        if (result[std::size_t(i)] < lows[i] || result[std::size_t(i)] > highs[i]) {
            if (low) *low = lows[i];
            if (high) *high = highs[i];
            return i;
        }
    return -1;
}

AnswerArray notRecognised() { return {10, 10, -1, -1, -1, -1, -1, -1, -1}; }

}  // namespace Answer
