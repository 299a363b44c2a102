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

// Never throws; anything that is not a readable number gives NOT_RECOGNISED.
RecogniserReply recogniseSignAreas(const RecogniserModel& model, const nlohmann::json& request);
RecogniserReply recogniseAreas(const RecogniserModel& model, std::vector<SignStrokes> areas);
