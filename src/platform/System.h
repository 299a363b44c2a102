#pragma once
// System information and file writing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pf::sys {
// Two-letter language code of the user ("en" when unknown); override for tests.
std::string languageCode();
void setLanguageOverride(const std::string& code);
// Size of the full screen (or window drawable) in pixels.
int fullScreenWidth();
int fullScreenHeight();
bool isDebugBuild();
size_t processMemoryBytes();
// Writable folder for the user's files (created when missing).
std::string userDataFolder();
bool writeFile(const std::string& path, std::span<const uint8_t> bytes);
}  // namespace pf::sys
