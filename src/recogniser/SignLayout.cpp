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

std::vector<SignStrokes> SignLayout::splitApart(SignStrokes area) {
    std::vector<Box> boxes;
    for (const SignStroke& s : area) boxes.push_back(Box::of({s}));
    std::vector<size_t> order(area.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].left < boxes[b].left; });
    // Groups of strokes whose horizontal extents chain together, left to right.
    std::vector<std::vector<size_t>> groups;
    double reach = -INFINITY;
    // Two tall strokes whose extents overlap a little are signs leaning on
    // each other, each a group of its own.
    const Box whole = Box::of(area);
    const double tall = LEANING_TALL * whole.height(), slack = LEANING_OVERLAP * whole.height();
    double groupTop = INFINITY, groupBottom = -INFINITY;
    for (size_t i : order) {
        const bool leaning = boxes[i].height() >= tall && groupBottom - groupTop >= tall && boxes[i].left > reach - slack;
        if (groups.empty() || boxes[i].left > reach || leaning) {
            groups.emplace_back();
            groupTop = INFINITY, groupBottom = -INFINITY;
        }
        groups.back().push_back(i);
        reach = std::max(reach, boxes[i].right);
        groupTop = std::min(groupTop, boxes[i].top), groupBottom = std::max(groupBottom, boxes[i].bottom);
    }
    auto boxOf = [&](const std::vector<size_t>& g) {
        Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (size_t i : g)
            b = {std::min(b.left, boxes[i].left), std::min(b.top, boxes[i].top), std::max(b.right, boxes[i].right),
                 std::max(b.bottom, boxes[i].bottom)};
        return b;
    };
    // A group is a sign of its own only as a whole digit, a minus or a
    // comma beside the others; anything else (the bar of a 5 ending past
    // its body) stays with the nearer neighbour.
    while (groups.size() > 1) {
        const Box all = boxOf(order);
        double tallest = 0;
        for (const auto& g : groups) tallest = std::max(tallest, boxOf(g).height());
        const double span = std::max(all.height(), 1.0);
        size_t part = groups.size();
        for (size_t k = 0; k < groups.size() && part == groups.size(); ++k) {
            const Box b = boxOf(groups[k]);
            const bool whole = b.height() >= WHOLE_HEIGHT * tallest;
            // A minus comes first, at mid height (a bar high up or after a body is a 5's).
            const bool minus = k == 0 && b.width() >= FLAT * std::max(b.height(), 1.0) &&
                               b.height() < MINUS_HEIGHT * tallest && b.middleY() > all.top + MINUS_HIGHEST * span;
            const bool comma = std::max(b.width(), b.height()) < SMALL * tallest && b.middleY() > all.top + LOW * span;
            if (!whole && !minus && !comma) part = k;
        }
        if (part == groups.size()) break;
        const double gapLeft = part > 0 ? boxOf(groups[part]).left - boxOf(groups[part - 1]).right : INFINITY;
        const double gapRight =
            part + 1 < groups.size() ? boxOf(groups[part + 1]).left - boxOf(groups[part]).right : INFINITY;
        const size_t into = gapLeft <= gapRight ? part - 1 : part + 1;
        groups[into].insert(groups[into].end(), groups[part].begin(), groups[part].end());
        groups.erase(groups.begin() + static_cast<long>(part));
    }
    if (groups.size() < 2) return {std::move(area)};
    // Groups are apart left to right, so the signs come in that order.
    std::vector<SignStrokes> out;
    for (auto& g : groups) {
        std::sort(g.begin(), g.end());  // writing order within the sign
        SignStrokes strokes;
        for (size_t i : g) strokes.push_back(std::move(area[i]));
        out.push_back(std::move(strokes));
    }
    return out;
}

bool SignLayout::partsAreSigns(const RecogniserModel::Probabilities& whole, const std::vector<SignStrokes>& parts,
                               const std::vector<RecogniserModel::Probabilities>& probs) {
    double tallest = 0;
    for (const SignStrokes& p : parts) tallest = std::max(tallest, Box::of(p).height());
    const int wholeDigit = digitCode(whole, 0.0);
    bool among = false;
    for (size_t i = 0; i < parts.size() && i < probs.size(); ++i) {
        if (Box::of(parts[i]).height() < WHOLE_HEIGHT * tallest) continue;  // a minus or comma: told by its shape
        if (probs[i][RecogniserModel::CLASS_NOT_A_SIGN] >= SPLIT_NO_SIGN) return false;
        among = among || digitCode(probs[i], 0.0) == wholeDigit;
    }
    // A whole read surely as a digit that no part reads as is one sign in
    // parts (a 4 of two strokes); two signs squeezed read as one of them.
    return !(whole[RecogniserModel::CLASS_NOT_A_SIGN] < 0.5 && digitShare(whole) >= SURE_WHOLE) || among;
}

double SignLayout::leastDigitShare(std::span<const SignStrokes> parts,
                                   std::span<const RecogniserModel::Probabilities> probs) {
    double tallest = 0, least = 1;
    for (const SignStrokes& p : parts) tallest = std::max(tallest, Box::of(p).height());
    for (size_t i = 0; i < parts.size() && i < probs.size(); ++i) {
        if (Box::of(parts[i]).height() < WHOLE_HEIGHT * tallest) return 1;
        if (probs[i][RecogniserModel::CLASS_NOT_A_SIGN] >= 0.5) return 0;
        least = std::min(least, digitShare(probs[i]));
    }
    return least;
}

bool SignLayout::sideBySide(const Box& left, const Box& right, double tallest, bool narrowLeans) {
    // At most about half of the narrower one lies over the other: its middle is not well within the other.
    const Box &narrow = left.width() <= right.width() ? left : right, &wide = left.width() <= right.width() ? right : left;
    const double middle = narrow.middleX();
    // Both whole signs: the halves of a 0 written apart are not a 1 and a 0.
    const bool leaning = narrowLeans && narrow.width() <= NARROW * tallest && left.height() >= LEANING_TALL * tallest &&
                         right.height() >= LEANING_TALL * tallest;
    const double slack = (leaning ? NARROW_SLACK : EDGE_SLACK) * tallest;
    return left.height() >= WHOLE_HEIGHT * tallest && right.height() >= WHOLE_HEIGHT * tallest &&
           !(middle > wide.left + slack && middle < wide.right - slack);
}

SignLayout::Cut SignLayout::cutApart(const SignStrokes& area, double whole, double sureAt, const Classify& classify,
                                     int twice, bool leanAnyway) {
    const size_t n = area.size();
    if (n < 2) return {};
    std::vector<Box> boxes;
    for (const SignStroke& s : area) boxes.push_back(Box::of({s}));
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return boxes[a].left + boxes[a].right < boxes[b].left + boxes[b].right;
    });
    const double tallest = Box::of(area).height();
    // A whole read surely as no sign is not cut at a narrow stroke lying well
    // within the next one: the stem of an R, not a 1 the next sign leans over.
    const bool narrowLeans = leanAnyway || sureAt < SURE_CUT_NO_SIGN;
    // Sign [i, j): the strokes order[i..j), in writing order.
    struct Run {
        bool tried = false, sure = false;
        SignStrokes strokes;
        Box box;
        RecogniserModel::Probabilities probs{};
    };
    std::vector<std::vector<Run>> runs(n + 1, std::vector<Run>(n + 1));
    auto shape = [&](size_t i, size_t j) -> Run& {
        Run& r = runs[i][j];
        if (r.strokes.empty()) {
            std::vector<size_t> picked(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
            std::sort(picked.begin(), picked.end());
            for (size_t k : picked) r.strokes.push_back(area[k]);
            r.box = Box::of(r.strokes);
        }
        return r;
    };
    // Most areas are one sign in several strokes that no cut can take apart
    // by shape alone (a 4's stem across its bar): those need no reading.
    {
        std::vector<std::vector<bool>> reach(n + 1, std::vector<bool>(n + 1, false));
        bool any = false;
        for (size_t j = 1; j <= n; ++j)
            for (size_t i = j >= CUT_STROKES ? j - CUT_STROKES : 0; i < j; ++i) {
                if ((i == 0 && j == n) || shape(i, j).box.height() < WHOLE_HEIGHT * tallest) continue;
                bool ok = i == 0;
                for (size_t k = i >= CUT_STROKES ? i - CUT_STROKES : 0; !ok && k < i; ++k)
                    ok = reach[i][k] && sideBySide(runs[k][i].box, runs[i][j].box, tallest, narrowLeans);
                reach[j][i] = ok;
                any = any || (j == n && ok);
            }
        if (!any) return {};
    }
    auto run = [&](size_t i, size_t j) -> Run& {
        Run& r = shape(i, j);
        if (r.tried) return r;
        r.tried = true;
        if (r.box.height() < WHOLE_HEIGHT * tallest) return r;
        r.probs = classify(r.strokes);
        const bool one = std::max_element(r.probs.begin(), r.probs.end()) - r.probs.begin() == 1;
        r.sure = digitShare(r.probs) >= (one && sureAt == SURE_CUT ? SURE_CUT_ONE : sureAt) &&
                 r.probs[RecogniserModel::CLASS_NOT_A_SIGN] < 0.5;
        return r;
    };
    // best[j][j - i][c]: the surest least share of the cuts of order[0..j)
    // into c signs ending in the sign [i, j).
    const size_t most = std::min(n, CUT_SIGNS);
    using Table = std::vector<std::vector<std::vector<double>>>;
    Table best(n + 1, std::vector<std::vector<double>>(CUT_STROKES + 1, std::vector<double>(most + 1, -1)));
    std::vector<std::vector<std::vector<size_t>>> from(
        n + 1, std::vector<std::vector<size_t>>(CUT_STROKES + 1, std::vector<size_t>(most + 1, 0)));
    for (size_t j = 1; j <= n; ++j)
        for (size_t i = j >= CUT_STROKES ? j - CUT_STROKES : 0; i < j; ++i) {
            if (i == 0 && j == n) continue;  // the whole area is no cut
            Run& r = run(i, j);
            if (!r.sure) continue;
            const double share = digitShare(r.probs);
            if (i == 0) {
                best[j][j][1] = share;
                continue;
            }
            for (size_t k = i >= CUT_STROKES ? i - CUT_STROKES : 0; k < i; ++k) {
                if (!sideBySide(runs[k][i].box, r.box, tallest, narrowLeans)) continue;
                for (size_t c = 1; c < most && c <= i; ++c) {
                    if (best[i][i - k][c] < 0) continue;
                    const double v = std::min(best[i][i - k][c], share);
                    if (v > best[j][j - i][c + 1]) best[j][j - i][c + 1] = v, from[j][j - i][c + 1] = k;
                }
            }
        }
    // The surest cut, or one of more signs nearly as sure: a sign read surely
    // with its touching neighbour inside it (a 1 beside a 0 read as a 0) is
    // no surer a reading than the two apart.
    auto ending = [&](size_t i, size_t c) { return n - i <= CUT_STROKES ? best[n][n - i][c] : -1.0; };
    double top = -1;
    for (size_t i = 1; i < n; ++i)
        for (size_t c = 2; c <= most; ++c) top = std::max(top, ending(i, c));
    if (top < 0 || (top <= whole && twice < 0)) return {};
    const double floor = top > whole ? whole : -1;
    size_t last = 0, count = 0;
    for (size_t c = most; c >= 2 && last == 0; --c)
        for (size_t i = 1; i < n; ++i)
            if (const double v = ending(i, c); v > floor && v >= top - CUT_MORE_SIGNS && (last == 0 || v > ending(last, c)))
                last = i, count = c;
    Cut cut;
    for (size_t j = n, i = last, c = count;; --c) {
        cut.signs.insert(cut.signs.begin(), runs[i][j].strokes);
        cut.probs.insert(cut.probs.begin(), runs[i][j].probs);
        if (i == 0) break;
        const size_t k = from[j][j - i][c];
        j = i, i = k;
    }
    if (top <= whole) {
        int doubled = 0;
        for (size_t s = 0; s < cut.signs.size(); ++s)
            if (digitCode(cut.probs[s], 0) == twice && Box::of(cut.signs[s]).width() > NARROW * tallest) ++doubled;
        if (doubled < 2) return {};
    }
    return cut;
}

SignLayout::Cut SignLayout::cutWhole(const SignStrokes& area, const RecogniserModel::Probabilities& whole,
                                    const Classify& classify) {
    const double noSign = whole[RecogniserModel::CLASS_NOT_A_SIGN];
    const double sureAt = noSign >= NO_SIGN_UNCUT ? SURE_CUT_NO_SIGN : SURE_CUT;
    const bool sureWhole = noSign < 0.5;
    Cut cut = cutApart(area, sureWhole ? digitShare(whole) : 0, sureAt, classify, sureWhole ? digitCode(whole, 0) : -1);
    if (cut.signs.empty() && sureAt == SURE_CUT_NO_SIGN && area.size() >= LEANING_SIGNS) {
        // three digits or more squeezed together read as a letter (fewer strokes hold fewer signs)
        cut = cutApart(area, 0, sureAt, classify, -1, true);
        if (cut.signs.size() < LEANING_SIGNS) cut = {};
    }
    if (cut.signs.empty() && sureWhole) cut = oneBefore(area, whole, classify);
    return cut;
}

SignLayout::Cut SignLayout::oneBefore(const SignStrokes& area, const RecogniserModel::Probabilities& whole,
                                     const Classify& classify) {
    if (area.size() < 2) return {};
    const double tallest = Box::of(area).height();
    size_t first = 0;
    Box one = Box::of({area[0]});
    for (size_t k = 1; k < area.size(); ++k) {
        const Box b = Box::of({area[k]});
        if (b.middleX() < one.middleX()) first = k, one = b;
    }
    if (one.width() > NARROW * tallest || one.height() < LEANING_TALL * tallest) return {};
    SignStrokes rest;
    for (size_t k = 0; k < area.size(); ++k)
        if (k != first) rest.push_back(area[k]);
    const Box other = Box::of(rest);
    if (other.height() < LEANING_TALL * tallest || !sideBySide(one, other, tallest, true)) return {};
    auto sure = [](const RecogniserModel::Probabilities& p, int digit) {
        return digitCode(p, 0.0) == digit && digitShare(p) >= SURE_CUT &&
               p[RecogniserModel::CLASS_NOT_A_SIGN] < 0.5;
    };
    const RecogniserModel::Probabilities pOne = classify({area[first]});
    if (!sure(pOne, 1)) return {};
    const RecogniserModel::Probabilities pRest = classify(rest);
    if (!sure(pRest, digitCode(whole, 0.0))) return {};
    return {{SignStrokes{area[first]}, std::move(rest)}, {pOne, pRest}};
}

std::vector<SignStrokes> SignLayout::mergeParts(std::vector<SignStrokes> areas) {
    while (areas.size() > 1) {
        std::vector<Box> boxes;
        for (const SignStrokes& a : areas) boxes.push_back(Box::of(a));
        bool found = false;
        double bestOverlap = 0;
        size_t part = 0, whole = 0;
        for (size_t i = 0; i < areas.size(); ++i) {
            for (size_t j : {i - 1, i + 1}) {
                if (j >= areas.size()) continue;  // i - 1 wraps for i == 0
                const Box &p = boxes[i], &q = boxes[j];
                // Not larger: the two loops of an 8 written apart are alike.
                const bool smaller = std::max(p.width(), p.height()) <= std::max(q.width(), q.height());
                // A 5's bar may be wider than its body is tall, but is thin beside it.
                const bool thin = p.height() < MINUS_HEIGHT * q.height();
                if (!smaller && !thin) continue;
                const double overlap = std::min(p.right, q.right) - std::max(p.left, q.left);
                // A comma tucked under the digit before it stays a comma; it
                // reaches the digit's foot (a stray tap inside the digit does not).
                const bool commaLike = std::max(p.width(), p.height()) < SMALL * q.height() &&
                                       p.middleY() > q.top + LOW * q.height() &&
                                       p.bottom > q.top + TUCKED * q.height();
                // A perfectly upright stroke has no width: it lies over q when within it.
                // Two tall ones, the right reaching back over the left a little,
                // lean on each other (a narrow 1 beside a 0).
                const double h = std::max(p.height(), q.height());
                const Box &lo = p.left <= q.left ? p : q, &hi = p.left <= q.left ? q : p;
                const bool leaning = p.height() >= LEANING_TALL * h && q.height() >= LEANING_TALL * h &&
                                     hi.right > lo.right && lo.right - hi.left <= LEANING_OVERLAP * h;
                const bool over = smaller && overlap >= MERGE_OVERLAP * std::min(p.width(), q.width()) && overlap >= 0 &&
                                  !commaLike && !leaning;
                const bool topBar = p.width() >= FLAT * std::max(p.height(), 1.0) &&
                                    p.middleY() < q.top + BAR_TOP * q.height() && overlap >= -BAR_GAP * q.height();
                // One above the other: no two signs of a number lie so (a slanted 8's loops).
                const bool stacked = smaller && (p.bottom <= q.top || p.top >= q.bottom) && overlap > 0 &&
                                     overlap >= STACKED_OVERLAP * std::min(p.width(), q.width()) && !commaLike;
                if ((over || topBar || stacked) && (!found || overlap > bestOverlap)) {
                    found = true;
                    bestOverlap = overlap;
                    part = i;
                    whole = j;
                }
            }
        }
        if (!found) break;
        const size_t lo = std::min(part, whole), hi = std::max(part, whole);
        areas[lo].insert(areas[lo].end(), areas[hi].begin(), areas[hi].end());
        areas.erase(areas.begin() + static_cast<long>(hi));
    }
    return areas;
}

double SignLayout::digitShare(const RecogniserModel::Probabilities& p) {
    double sum = 0, best = 0;
    for (int k = 0; k < 10; ++k) {
        sum += p[k];
        best = std::max(best, double(p[k]));
    }
    return sum > 0 ? best / sum : 0.0;
}

bool SignLayout::isUpperLeftPart(const Box& p, const Box& q) {
    return p.height() < UPPER_PART_HEIGHT * q.height() && p.bottom < q.bottom - UPPER_PART_RISE * q.height() &&
           p.top > q.top - UPPER_PART_RISE * q.height() && q.left - p.right <= UPPER_PART_GAP * q.height() &&
           !(p.width() >= FLAT * std::max(p.height(), 1.0));
}

bool SignLayout::isBarAfter(const Box& q, const Box& bar) {
    return bar.width() >= FLAT * std::max(bar.height(), 1.0) && bar.height() < MINUS_HEIGHT * q.height() &&
           bar.left > q.middleX() && bar.left - q.right <= BAR_GAP * q.height() &&
           bar.middleY() >= q.top && bar.middleY() < q.top + BAR_AFTER * q.height();
}

bool SignLayout::continuesStroke(const SignStrokes& a, const SignStrokes& b) {
    const Box pa = Box::of(a), pb = Box::of(b);
    const double h = std::max(pa.bottom, pb.bottom) - std::min(pa.top, pb.top);
    if (!(h > 0) || std::max(pa.height(), pb.height()) > BROKEN_TALL * h) return false;
    // The unit direction towards the stroke's end (at the back or the front) from
    // the point `reach` along it, or from its other end when it is shorter but
    // not a dot; false for a dot.
    auto towardsEnd = [](const SignStroke& s, bool back, double reach, double& dx, double& dy) {
        const size_t n = s.size();
        const SignPoint& end = back ? s[n - 1] : s[0];
        double d = 0;
        for (size_t k = 1; k < n; ++k) {
            const SignPoint& q = back ? s[n - 1 - k] : s[k];
            d = std::hypot(end.x - q.x, end.y - q.y);
            dx = end.x - q.x, dy = end.y - q.y;
            if (d >= reach) break;
        }
        if (!(d >= reach / 4)) return false;
        dx /= d, dy /= d;
        return true;
    };
    const double reach = 0.1 * h;
    // A sign hanging below the other's foot, set down beside it, is a comma
    // (after the bar of a 2 that ends going down).
    const bool hangsBeside = pb.middleY() > pa.bottom;
    for (const SignStroke& s : a) {
        double ex, ey;
        if (s.size() < 2 || !towardsEnd(s, true, reach, ex, ey)) continue;
        for (const SignStroke& t : b) {
            double sx, sy;
            if (t.size() < 2 || !towardsEnd(t, false, reach, sx, sy)) continue;
            const double gx = t[0].x - s.back().x, gy = t[0].y - s.back().y, gap = std::hypot(gx, gy);
            // t runs away from its start: its direction there is the reverse of towards it.
            if (gap > BROKEN_GAP * h || -(ex * sx + ey * sy) < BROKEN_COS) continue;
            if (gap <= 0.05 * h) return true;
            if ((ex * gx + ey * gy) / gap >= BROKEN_COS && !(hangsBeside && std::abs(gx) > std::abs(gy))) return true;
        }
    }
    return false;
}

SignStrokes SignLayout::withoutGoneOver(SignStrokes area) {
    // No sign has so many strokes; nor does this pass's cost grow without end.
    if (area.size() < 2 || area.size() > OVER_MOST_STROKES) return area;
    const double h = Box::of(area).height();
    if (!(h > 0)) return area;
    const double near = OVER_NEAR * h;
    auto length = [](const SignStroke& s) {
        double d = 0;
        for (size_t k = 1; k < s.size(); ++k) d += std::hypot(s[k].x - s[k - 1].x, s[k].y - s[k - 1].y);
        return d;
    };
    auto distance = [](const SignPoint& p, const SignStroke& s) {
        double best = std::hypot(p.x - s[0].x, p.y - s[0].y);
        for (size_t k = 1; k < s.size(); ++k) {
            const double vx = s[k].x - s[k - 1].x, vy = s[k].y - s[k - 1].y, vv = vx * vx + vy * vy;
            const double t = vv > 0 ? std::clamp(((p.x - s[k - 1].x) * vx + (p.y - s[k - 1].y) * vy) / vv, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(p.x - s[k - 1].x - t * vx, p.y - s[k - 1].y - t * vy));
        }
        return best;
    };
    std::vector<double> lengths;
    for (const SignStroke& s : area) lengths.push_back(length(s));
    std::vector<bool> kept(area.size(), true);
    // The later of two strokes is the one gone over again.
    for (size_t j = area.size(); j-- > 0;) {
        if (area[j].size() < 2) continue;
        for (size_t i = 0; i < area.size(); ++i) {
            if (i == j || !kept[i] || area[i].size() < 2 || lengths[i] < lengths[j]) continue;
            // Stops once too many points lie far for the share to be reached.
            const double n = double(area[j].size());
            size_t close = 0, far = 0;
            for (const SignPoint& p : area[j]) {
                (distance(p, area[i]) <= near ? close : far) += 1;
                if (n - double(far) < OVER_SHARE * n) break;
            }
            if (close >= OVER_SHARE * n) {
                kept[j] = false;
                break;
            }
        }
    }
    SignStrokes out;
    for (size_t k = 0; k < area.size(); ++k)
        if (kept[k]) out.push_back(std::move(area[k]));
    return out;
}

int SignLayout::digitCode(const RecogniserModel::Probabilities& p, double minConfidence, double rejectAt) {
    if (p[RecogniserModel::CLASS_NOT_A_SIGN] >= rejectAt) return UNREADABLE;
    double sum = 0;
    int best = 0;
    for (int k = 0; k < 10; ++k) {
        sum += p[k];
        if (p[k] > p[best]) best = k;
    }
    if (!(sum > 0) || p[best] / sum < minConfidence) return UNREADABLE;
    return best;
}

bool SignLayout::largeSeparator(const Box& b, const RecogniserModel::Probabilities& p, double H, double top,
                                double span) {
    if (std::max(b.width(), b.height()) >= SEPARATOR_LARGE * H) return false;
    if (b.middleY() > top + HANGING * span) return true;
    if (b.middleY() <= top + SEPARATOR_LOW * span) return false;
    return separatorOverDigit(p) > 0;
}

double SignLayout::separatorOverDigit(const RecogniserModel::Probabilities& p) {
    double digit = 0;
    for (int k = 0; k < 10; ++k) digit = std::max(digit, double(p[k]));
    return p[RecogniserModel::CLASS_COMMA] + p[RecogniserModel::CLASS_POINT] - digit;
}

std::vector<SignLayout::Sign> SignLayout::assignRoles(const std::vector<Box>& boxes,
                                                      const std::vector<RecogniserModel::Probabilities>& probs,
                                                      double minConfidence) {
    std::vector<Sign> out;
    if (boxes.empty() || boxes.size() != probs.size()) return out;
    if (boxes.size() == 1) {
        const Box& b = boxes[0];
        if (b.width() >= LONE_FLAT * std::max(b.height(), 1.0)) return {Sign{Role::MINUS, UNREADABLE}};
        return {Sign{Role::DIGIT, digitCode(probs[0], minConfidence, REJECT_LONE)}};
    }
    // The reference digit: the median of the tall signs.
    double tallest = 0;
    for (const Box& b : boxes) tallest = std::max(tallest, b.height());
    std::vector<double> heights, tops, bottoms;
    for (const Box& b : boxes)
        if (b.height() >= WHOLE_HEIGHT * tallest) {
            heights.push_back(b.height());
            tops.push_back(b.top);
            bottoms.push_back(b.bottom);
        }
    const double H = median(heights), top = median(tops), bottom = median(bottoms);
    const double span = std::max(bottom - top, 1.0);
    auto digitAmong = [&](size_t i) { return Sign{Role::DIGIT, digitCode(probs[i], minConfidence, REJECT_AMONG)}; };
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        const bool small = std::max(b.width(), b.height()) < SMALL * H;
        const bool low = b.middleY() > top + LOW * span;
        // Before the first digit a short dash is a minus too (no comma comes first).
        const bool minus = b.width() >= FLAT * std::max(b.height(), 1.0) && b.height() < MINUS_HEIGHT * H &&
                           b.width() >= (i == 0 ? MINUS_SHORT : MINUS_WIDTH) * H &&
                           b.middleY() < top + MINUS_LOWEST * span;
        // A stray tap high up is no sign at all (a point lies low).
        const bool speck = std::max(b.width(), b.height()) < SPECK * H && b.middleY() < top + SPECK_HIGH * span;
        if (speck)
            out.push_back({Role::SPECK, UNREADABLE});
        else if (minus)
            out.push_back({Role::MINUS, UNREADABLE});
        else if ((small && low) || (i > 0 && i + 1 < boxes.size() && largeSeparator(b, probs[i], H, top, span)))
            out.push_back({Role::COMMA, UNREADABLE});
        else
            out.push_back(digitAmong(i));
    }
    // No comma comes before the digits: a small first sign is a small digit.
    for (size_t i = 0; i < out.size() && out[i].role != Role::DIGIT; ++i)
        if (out[i].role == Role::COMMA) out[i] = digitAmong(i);
    // Nor after them: a small last sign that reads as a digit is one (a point, as of a question mark, does not).
    for (size_t i = out.size(); i-- > 0 && out[i].role != Role::DIGIT;) {
        if (out[i].role != Role::COMMA || std::max(boxes[i].width(), boxes[i].height()) < SMALL_DIGIT * H) continue;
        const Sign digit = digitAmong(i);
        if (digit.code != UNREADABLE && separatorOverDigit(probs[i]) < 0) out[i] = digit;
    }
    return out;
}

RecogniserReply SignLayout::compose(const std::vector<Sign>& signs) {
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
            case Role::SPECK:
                break;
            case Role::DIGIT:
                digits.push_back(s.code);
                if (digits.size() > 6) return NOT_RECOGNISED;
                break;
        }
    }
    // A comma after the last digit is no number (the dot of a question mark).
    if (digits.empty() || comma == static_cast<int>(digits.size())) return NOT_RECOGNISED;
    RecogniserReply a = {0, -1, -1, -1, -1, -1, -1, minus ? 1 : 0, comma};
    for (size_t i = 0; i < digits.size(); ++i) {
        a[1 + i] = digits[i];
        if (digits[i] == UNREADABLE) a[0] = UNREADABLE;
    }
    return a;
}
