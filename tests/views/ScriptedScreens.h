#pragma once
// Helpers for tests that play the real game through the scenario runner: a
// working folder of the test's own (the runner keeps its stores below it), and
// running a few script lines at a time.
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "play/ScenarioRunner.h"

namespace scripted {

// Makes and enters a fresh folder; leaves it and removes it again at the end.
class WorkFolder {
public:
    explicit WorkFolder(const std::string& name)
        : mOld(std::filesystem::current_path()),
          mWork(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(mWork);
        std::filesystem::create_directories(mWork);
        std::filesystem::current_path(mWork);
    }
    ~WorkFolder() {
        std::filesystem::current_path(mOld);
        std::error_code ec;
        std::filesystem::remove_all(mWork, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    std::filesystem::path mOld, mWork;
};

// Runs the lines of `script`; false at the first line the runner refuses.
inline bool run(play::ScenarioRunner& r, const std::string& script) {
    std::istringstream in(script);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (!r.execute(line, ++n)) return false;
    return true;
}

}  // namespace scripted
