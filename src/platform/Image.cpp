#include "platform/Image.h"

namespace pf {
std::shared_ptr<BitmapData> decodeImage(std::span<const uint8_t>, int, int) { return nullptr; }
bool encodePng(const BitmapData&, std::vector<uint8_t>&) { return false; }
bool writePng(const BitmapData&, const std::string&) { return false; }
}  // namespace pf
