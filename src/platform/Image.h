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
// The size decodeImage gives at the picture's own size, read from its header
// (a PNG's, or an SVG root's whole-number width and height); false when unknown.
bool imageSize(std::span<const uint8_t> bytes, int& width, int& height);
// Like decodeImage at the own size, but decoded when the pixels are first needed
// (drawn, read or written) or by a worker beforehand; decoded at once when the
// size is unknown. The bytes must outlive the picture.
std::shared_ptr<BitmapData> decodeImageLater(std::span<const uint8_t> bytes);
// Starts a worker thread decoding the pictures that still wait (once; it stops with the program).
void decodeWaitingImagesInBackground();
bool encodePng(const BitmapData& bmp, std::vector<uint8_t>& out);
bool writePng(const BitmapData& bmp, const std::string& path);
}  // namespace pf
