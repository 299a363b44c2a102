/*
 * Writes the message and a newline to standard error.
 */
#include "utils/DebugTrace.h"

#include <cstdio>

void debugTrace(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }
