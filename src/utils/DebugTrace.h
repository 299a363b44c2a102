#pragma once
// Debug traces: one line on the error stream, the game's only diagnostics.
#include <string>

void debugTrace(const std::string& message);
