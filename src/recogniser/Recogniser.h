#pragma once
// One request of the board (a JSON array of sign areas sorted by left edge,
// each {"strokes": [[x0, y0, x1, y1, ...], ...], "left", "top", "right",
// "bottom", "highlight"}) in, one answer array out.
#include <nlohmann/json.hpp>

#include "recogniser/RecogniserModel.h"
#include "recogniser/SignLayout.h"

// The areas' strokes; malformed entries are skipped, areas left without a
// point are dropped.
std::vector<SignStrokes> parseSignAreas(const nlohmann::json& request);

// More areas than this are no number (and are not worth reading).
constexpr size_t MAX_AREAS = 24;

// What the network made of the areas read last, by their strokes: the board
// sends its whole list after every stroke, so most areas of a request were
// read before.
class SignCache {
public:
    static constexpr size_t CAPACITY = 48;
    RecogniserModel::Probabilities classify(const RecogniserModel& model, const SignStrokes& strokes);
    // The areas not held are read in one batch.
    std::vector<RecogniserModel::Probabilities> classifyAll(const RecogniserModel& model,
                                                            std::span<const SignStrokes> areas);
    size_t hits() const { return mHits; }

private:
    struct Entry {
        uint64_t hash;
        SignStrokes strokes;
        RecogniserModel::Probabilities probs;
        uint64_t used;
    };
    Entry* find(uint64_t hash, const SignStrokes& strokes);
    void insert(uint64_t hash, const SignStrokes& strokes, const RecogniserModel::Probabilities& p);
    std::vector<Entry> mEntries;
    uint64_t mClock = 0;
    size_t mHits = 0;
};

// Never throws; anything that is not a readable number gives NOT_RECOGNISED.
RecogniserReply recogniseSignAreas(const RecogniserModel& model, const nlohmann::json& request,
                                   SignCache* cache = nullptr);
RecogniserReply recogniseAreas(const RecogniserModel& model, std::vector<SignStrokes> areas,
                               SignCache* cache = nullptr);
