#include "recogniser/SignLayout.h"

#include <algorithm>
#include <cmath>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

SignLayout::Box SignLayout::Box::of(const SignStrokes& strokes) {
    Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const SignStroke& s : strokes)
        for (const SignPoint& p : s) {
            b.left = std::min(b.left, p.x);
            b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, p.y);
            b.bottom = std::max(b.bottom, p.y);
        }
    return b;
}

std::vector<SignStrokes> SignLayout::mergeParts(std::vector<SignStrokes> areas) {
    bool changed = true;
    while (changed && areas.size() > 1) {
        changed = false;
        std::vector<Box> boxes;
        for (const SignStrokes& a : areas) boxes.push_back(Box::of(a));
        for (size_t i = 0; i + 1 < areas.size(); ++i) {
            const Box &a = boxes[i], &b = boxes[i + 1];
            const bool firstIsPart = std::max(a.width(), a.height()) < std::max(b.width(), b.height());
            const Box& p = firstIsPart ? a : b;
            const Box& q = firstIsPart ? b : a;
            const double overlap = std::min(p.right, q.right) - std::max(p.left, q.left);
            if (overlap < MERGE_OVERLAP * std::max(p.width(), 1.0)) continue;
            // A comma tucked under the digit before it stays a comma.
            const bool commaLike = std::max(p.width(), p.height()) < SMALL * q.height() &&
                                   p.middleY() > q.top + LOW * q.height();
            if (commaLike) continue;
            areas[i].insert(areas[i].end(), areas[i + 1].begin(), areas[i + 1].end());
            areas.erase(areas.begin() + static_cast<long>(i) + 1);
            changed = true;
            break;
        }
    }
    return areas;
}

int SignLayout::digitCode(const RecogniserModel::Probabilities& p, double minConfidence) {
    double sum = 0;
    int best = 0;
    for (int k = 0; k < 10; ++k) {
        sum += p[k];
        if (p[k] > p[best]) best = k;
    }
    if (!(sum > 0) || p[best] / sum < minConfidence) return UNREADABLE;
    return best;
}

std::vector<SignLayout::Sign> SignLayout::assignRoles(const std::vector<Box>& boxes,
                                                      const std::vector<RecogniserModel::Probabilities>& probs,
                                                      double minConfidence) {
    std::vector<Sign> out;
    if (boxes.empty() || boxes.size() != probs.size()) return out;
    if (boxes.size() == 1) {
        const Box& b = boxes[0];
        if (b.width() >= LONE_FLAT * std::max(b.height(), 1.0)) return {Sign{Role::MINUS, UNREADABLE}};
        return {Sign{Role::DIGIT, digitCode(probs[0], minConfidence)}};
    }
    // The reference digit: the median of the tall signs.
    double tallest = 0;
    for (const Box& b : boxes) tallest = std::max(tallest, b.height());
    std::vector<double> heights, tops, bottoms;
    for (const Box& b : boxes)
        if (b.height() >= 0.55 * tallest) {
            heights.push_back(b.height());
            tops.push_back(b.top);
            bottoms.push_back(b.bottom);
        }
    const double H = median(heights), top = median(tops), bottom = median(bottoms);
    const double span = std::max(bottom - top, 1.0);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        const bool small = std::max(b.width(), b.height()) < SMALL * H;
        const bool low = b.middleY() > top + LOW * span;
        const bool flat = b.width() >= FLAT * std::max(b.height(), 1.0) && b.height() < MINUS_HEIGHT * H;
        if (small && low)
            out.push_back({Role::COMMA, UNREADABLE});
        else if (flat && !low)
            out.push_back({Role::MINUS, UNREADABLE});
        else
            out.push_back({Role::DIGIT, digitCode(probs[i], minConfidence)});
    }
    return out;
}

AnswerArray SignLayout::compose(const std::vector<Sign>& signs) {
    bool minus = false;
    int comma = -1;
    std::vector<int> digits;
    for (const Sign& s : signs) {
        switch (s.role) {
            case Role::MINUS:
                if (minus || !digits.empty() || comma >= 0) return NOT_RECOGNISED;
                minus = true;
                break;
            case Role::COMMA:
                if (comma >= 0) return NOT_RECOGNISED;
                comma = static_cast<int>(digits.size());
                break;
            case Role::DIGIT:
                digits.push_back(s.code);
                if (digits.size() > 6) return NOT_RECOGNISED;
                break;
        }
    }
    if (digits.empty()) return NOT_RECOGNISED;
    AnswerArray a = {0, -1, -1, -1, -1, -1, -1, minus ? 1 : 0, comma};
    for (size_t i = 0; i < digits.size(); ++i) {
        a[1 + i] = digits[i];
        if (digits[i] == UNREADABLE) a[0] = UNREADABLE;
    }
    return a;
}
