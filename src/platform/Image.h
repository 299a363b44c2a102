#pragma once
// Decoding embedded images (SVG rasterised at load time, PNG) and PNG encoding.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Display.h"

namespace pf {
// SVG is rasterised at (width, height) when given, else at its own size.
std::shared_ptr<BitmapData> decodeImage(std::span<const uint8_t> bytes, int width = 0, int height = 0);
bool encodePng(const BitmapData& bmp, std::vector<uint8_t>& out);
bool writePng(const BitmapData& bmp, const std::string& path);
}  // namespace pf
