#include "games/AnswerArray.h"

#include <cstddef>

namespace Answer {

bool isRecognised(const AnswerArray& result) {
    return result.size() >= std::size_t(LENGTH) && result[0] != NOT_RECOGNISED;
}

bool hasUnreadableSign(const AnswerArray& result) {
    for (std::size_t i = 1; i <= 6 && i < result.size(); ++i)
        if (result[i] == NOT_RECOGNISED) return true;
    return false;
}

AnswerArray notRecognised() { return {10, 10, -1, -1, -1, -1, -1, -1, -1}; }

}  // namespace Answer
