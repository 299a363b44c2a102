#pragma once
// Debug traces: one line on the error stream, the game's only diagnostics.
#include <string>

void debugTrace(const std::string& message);

// Traces of the task loop (each task set, each special clear): standard error, debugger build only.
inline void loopTrace(const std::string& message) {
#ifdef INKSUMS_DEBUGGER_BUILD
    debugTrace(message);
#else
    (void)message;
#endif
}
