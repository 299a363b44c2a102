#pragma once
// Files embedded at build time from assets/ (and the fonts), by relative path,
// e.g. "images/Pencil.svg", "sounds/click.wav", "fonts/Andika-Regular.ttf".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {
std::span<const uint8_t> embeddedFile(std::string_view path);  // empty when absent
std::vector<std::string> embeddedFiles();
}  // namespace pf
