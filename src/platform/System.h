#pragma once
// System information and file writing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pf::sys {
// Two-letter language code of the user ("en" when unknown); override for tests
// (an empty override restores the system's).
std::string languageCode();
void setLanguageOverride(const std::string& code);
// Size of the full screen (or window drawable) in pixels. The application sets it
// once the window exists; before that the desktop mode (or 1280 x 800) is reported.
int fullScreenWidth();
int fullScreenHeight();
void setScreenSize(int width, int height);
bool isDebugBuild();
size_t processMemoryBytes();  // resident set size
// Writable folder for the user's files (created when missing).
std::string userDataFolder();
// Atomic: writes a temporary file beside path, fsyncs it and renames it over path.
// False (and a line on stderr) on failure; the old file is then left as it was.
// With previous, the file being replaced is kept there first (itself replaced atomically).
bool writeFile(const std::string& path, std::span<const uint8_t> bytes, const std::string& previous = {});
// Called before each step of writeFile (crash tests stop the process there); null: none.
void setWriteStepHook(void (*hook)(const char* step));
}  // namespace pf::sys
