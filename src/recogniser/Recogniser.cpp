#include "recogniser/Recogniser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

uint64_t hashOf(const SignStrokes& strokes) {
    uint64_t h = 1469598103934665603ull;
    for (const SignStroke& s : strokes) {
        for (const SignPoint& p : s)
            for (double v : {p.x, p.y}) {
                uint64_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                h = (h ^ bits) * 1099511628211ull;
            }
        h = (h ^ 0xff) * 1099511628211ull;  // stroke end
    }
    return h;
}

}  // namespace

SignCache::Entry* SignCache::find(uint64_t hash, const SignStrokes& strokes) {
    for (Entry& e : mEntries)
        if (e.hash == hash && e.strokes == strokes) {
            e.used = ++mClock;
            return &e;
        }
    return nullptr;
}

void SignCache::insert(uint64_t hash, const SignStrokes& strokes, const RecogniserModel::Probabilities& p) {
    if (mEntries.size() < CAPACITY) {
        mEntries.push_back({hash, strokes, p, ++mClock});
    } else {
        auto oldest = std::min_element(mEntries.begin(), mEntries.end(),
                                       [](const Entry& a, const Entry& b) { return a.used < b.used; });
        *oldest = {hash, strokes, p, ++mClock};
    }
}

RecogniserModel::Probabilities SignCache::classify(const RecogniserModel& model, const SignStrokes& strokes) {
    return classifyAll(model, std::span<const SignStrokes>(&strokes, 1))[0];
}

std::vector<RecogniserModel::Probabilities> SignCache::classifyAll(const RecogniserModel& model,
                                                                   std::span<const SignStrokes> areas) {
    std::vector<RecogniserModel::Probabilities> out(areas.size());
    std::vector<uint64_t> hashes(areas.size());
    std::vector<size_t> missing;
    std::vector<SignStrokes> toRead;
    for (size_t i = 0; i < areas.size(); ++i) {
        hashes[i] = hashOf(areas[i]);
        if (const Entry* e = find(hashes[i], areas[i])) {
            out[i] = e->probs;
            ++mHits;
        } else {
            missing.push_back(i);
            toRead.push_back(areas[i]);
        }
    }
    if (missing.empty()) return out;
    const std::vector<RecogniserModel::Probabilities> read = model.classifyAll(toRead);
    for (size_t k = 0; k < missing.size(); ++k) {
        out[missing[k]] = read[k];
        // The same strokes twice in one request are held once.
        if (!find(hashes[missing[k]], areas[missing[k]])) insert(hashes[missing[k]], areas[missing[k]], read[k]);
    }
    return out;
}

std::vector<SignStrokes> parseSignAreas(const nlohmann::json& request) {
    std::vector<SignStrokes> areas;
    if (!request.is_array()) return areas;
    for (const nlohmann::json& area : request) {
        if (!area.is_object()) continue;
        auto it = area.find("strokes");
        if (it == area.end() || !it->is_array()) continue;
        SignStrokes strokes;
        for (const nlohmann::json& flat : *it) {
            if (!flat.is_array()) continue;
            SignStroke s;
            bool ok = true;
            for (size_t i = 0; i + 1 < flat.size(); i += 2) {
                const nlohmann::json &x = flat[i], &y = flat[i + 1];
                if (!x.is_number() || !y.is_number()) {
                    ok = false;
                    break;
                }
                const double vx = x.get<double>(), vy = y.get<double>();
                if (!std::isfinite(vx) || !std::isfinite(vy)) {
                    ok = false;
                    break;
                }
                s.push_back({vx, vy});
            }
            if (ok && !s.empty()) strokes.push_back(std::move(s));
        }
        if (!strokes.empty()) areas.push_back(std::move(strokes));
    }
    return areas;
}

RecogniserReply recogniseAreas(const RecogniserModel& model, std::vector<SignStrokes> areas, SignCache* cache) {
    auto classify = [&](const SignStrokes& s) { return cache ? cache->classify(model, s) : model.classify(s); };
    // Six digits, a minus, a comma and their detached parts stay well below this.
    if (areas.empty() || areas.size() > MAX_AREAS) return SignLayout::NOT_RECOGNISED;
    for (SignStrokes& area : areas) area = SignLayout::withoutGoneOver(std::move(area));
    auto classifyAll = [&](std::span<const SignStrokes> s) {
        return cache ? cache->classifyAll(model, s) : model.classifyAll(s);
    };
    // Only an area of a digit's height among the others may hold several
    // signs: a comma of two strokes is no two signs.
    auto tallest = [&] {
        double h = 0;
        for (const SignStrokes& a : areas) h = std::max(h, SignLayout::Box::of(a).height());
        return h;
    };
    auto digitHigh = [](const SignStrokes& a, double tall) {
        return SignLayout::Box::of(a).height() >= SignLayout::WHOLE_HEIGHT * tall;
    };
    auto joined = [](const SignStrokes& a, const SignStrokes& b) {
        SignStrokes both = a;
        both.insert(both.end(), b.begin(), b.end());
        return both;
    };
    // Signs written close together come as one area: split it into its groups side by side, unless one is no sign.
    std::vector<SignStrokes> apart;
    bool split = false;
    const double tallIn = tallest();
    for (SignStrokes& area : areas) {
        std::vector<SignStrokes> parts;
        if (digitHigh(area, tallIn)) parts = SignLayout::splitApart(area);
        if (parts.size() < 2) {
            apart.push_back(std::move(area));
            continue;
        }
        const std::vector<RecogniserModel::Probabilities> partProbs = classifyAll(parts);
        if (SignLayout::partsAreSigns(classify(area), parts, partProbs)) {
            split = true;
            // Groups side by side may share a sign between them (a 4 whose first stroke
            // runs under the sign before): a cut of the whole into as many signs or
            // more, surer than the least sure digit, wins.
            SignLayout::Cut cut;
            const double least = SignLayout::leastDigitShare(parts, partProbs);
            if (least < SignLayout::SURE_CUT) cut = SignLayout::cutApart(area, least, SignLayout::SURE_CUT, classify);
            const bool recut = cut.signs.size() >= parts.size();
            for (SignStrokes& p : recut ? cut.signs : parts) apart.push_back(std::move(p));
        } else {
            apart.push_back(std::move(area));
        }
    }
    areas = std::move(apart);
    if (split)
        std::stable_sort(areas.begin(), areas.end(), [](const SignStrokes& a, const SignStrokes& b) {
            return SignLayout::Box::of(a).left < SignLayout::Box::of(b).left;
        });
    if (areas.size() > MAX_AREAS) return SignLayout::NOT_RECOGNISED;
    areas = SignLayout::mergeParts(std::move(areas));
    std::vector<RecogniserModel::Probabilities> probs = classifyAll(areas);
    // A detached upper-left part (the two strokes of a 4) joins the sign to
    // its right, and a bar written apart right of a 5's body joins the body,
    // when the two read together surely as one digit; so do the two halves of
    // a broken stroke, read as a digit, not as no sign.
    for (size_t i = 0; i + 1 < areas.size();) {
        const SignLayout::Box left = SignLayout::Box::of(areas[i]), right = SignLayout::Box::of(areas[i + 1]);
        const bool part = SignLayout::isUpperLeftPart(left, right) || SignLayout::isBarAfter(left, right);
        const bool after = !part && SignLayout::continuesStroke(areas[i + 1], areas[i]);
        if (part || after || SignLayout::continuesStroke(areas[i], areas[i + 1])) {
            // In writing order: the halves of a broken stroke one after the other.
            SignStrokes merged = after ? joined(areas[i + 1], areas[i]) : joined(areas[i], areas[i + 1]);
            const RecogniserModel::Probabilities p = classify(merged);
            if (SignLayout::digitShare(p) >= SignLayout::SURE_MERGE &&
                (part || SignLayout::digitCode(p, model.minConfidence(), SignLayout::REJECT_LONE) != SignLayout::UNREADABLE)) {
                areas[i] = std::move(merged);
                probs[i] = p;
                areas.erase(areas.begin() + static_cast<long>(i) + 1);
                probs.erase(probs.begin() + static_cast<long>(i) + 1);
                continue;
            }
        }
        ++i;
    }
    // A stroke of the next sign that touched the sign before went into its
    // area (the first stroke of a 4 run into a 1): two neighbours, one read
    // unsurely, are cut again as one when that reads surer. Both on the line
    // (a comma as large as a digit hangs below it) and close together.
    for (size_t i = 0; i + 1 < areas.size(); ++i) {
        const SignLayout::Box a = SignLayout::Box::of(areas[i]), b = SignLayout::Box::of(areas[i + 1]);
        const double lower = std::min(a.height(), b.height());
        if (std::min(a.bottom, b.bottom) - std::max(a.top, b.top) < 0.5 * lower ||
            b.left - a.right > SignLayout::BAR_GAP * std::max(a.height(), b.height()))
            continue;
        const double least = SignLayout::leastDigitShare(std::span(areas).subspan(i, 2), std::span(probs).subspan(i, 2));
        if (least >= SignLayout::SURE_CUT) continue;
        SignLayout::Cut cut = SignLayout::cutApart(joined(areas[i], areas[i + 1]), least, SignLayout::SURE_CUT, classify);
        if (cut.signs.size() != 2) continue;
        areas[i] = std::move(cut.signs[0]), areas[i + 1] = std::move(cut.signs[1]);
        probs[i] = cut.probs[0], probs[i + 1] = cut.probs[1];
    }
    // Signs touching sideways: an area is cut into signs that each read
    // surely as digits, and more surely than the whole as one.
    const double tallMerged = tallest();
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].size() < 2 || !digitHigh(areas[i], tallMerged)) continue;
        SignLayout::Cut cut = SignLayout::cutWhole(areas[i], probs[i], classify);
        if (cut.signs.empty() || areas.size() + cut.signs.size() - 1 > MAX_AREAS) continue;
        const long at = static_cast<long>(i);
        areas.erase(areas.begin() + at);
        probs.erase(probs.begin() + at);
        areas.insert(areas.begin() + at, cut.signs.begin(), cut.signs.end());
        probs.insert(probs.begin() + at, cut.probs.begin(), cut.probs.end());
        i += cut.signs.size() - 1;
    }
    std::vector<SignLayout::Box> boxes;
    for (const SignStrokes& a : areas) boxes.push_back(SignLayout::Box::of(a));
    return SignLayout::compose(SignLayout::assignRoles(boxes, probs, model.minConfidence()));
}

RecogniserReply recogniseSignAreas(const RecogniserModel& model, const nlohmann::json& request, SignCache* cache) {
    try {
        return recogniseAreas(model, parseSignAreas(request), cache);
    } catch (...) {
        return SignLayout::NOT_RECOGNISED;
    }
}
