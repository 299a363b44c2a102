#pragma once
// Command-line arguments and input files of the developer tools: a whole
// number within a range, or a message naming the argument and saying what is
// wrong with it; an option's value; a file's bytes; the lines of a text file, packed or not;
// a list of writers.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tool_args {

bool wholeNumber(const std::string& name, const char* text, long long low, long long high, long long& out,
                 std::string& error);

// The value after the option at argv[i], moving i on to it; without one it
// says so on standard error and ends the program with exit 2.
std::string optionValue(int argc, char** argv, int& i);

// A whole file's bytes.
bool readBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// The lines of a text file, unpacked first when its name ends in .xz.
bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error);

// Writer ids, one a line; empty lines are passed over.
bool readWriters(const std::string& path, std::set<std::string>& writers, std::string& error);

}  // namespace tool_args
