#pragma once
// In-memory decompression; nullopt on any failure (never a partial result).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pf {
// .xz or .lzma (alone) streams.
std::optional<std::vector<uint8_t>> decompressLzma(std::span<const uint8_t> in);
std::vector<uint8_t> compressXz(std::span<const uint8_t> in, int preset = 9);
// zlib streams.
std::optional<std::vector<uint8_t>> decompressZlib(std::span<const uint8_t> in);
}  // namespace pf
