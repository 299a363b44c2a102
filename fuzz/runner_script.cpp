// The scenario runner's script reader on the game: any lines, run on one started game.
// Commands that write or empty folders (shot, store, fresh-store) or start again are
// skipped, and long waits are cut, so that each input runs quickly.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "play/InkSumsGame.h"
#include "play/ScenarioRunner.h"
#include "platform/Store.h"

namespace {
play::ScenarioRunner& runner() {
    static std::ostringstream out, err;
    static play::ScenarioRunner* r = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const auto dir = std::filesystem::temp_directory_path() / "inksums-fuzz-runner";
        std::filesystem::create_directories(dir);
        pf::LocalStore::setDirectory(dir.string());
        auto* made = new play::ScenarioRunner(out, err);
        made->setGameFactory([] { return std::make_unique<play::InkSumsGame>(); });
        if (!made->execute("start", 0)) std::abort();
        return made;
    }();
    out.str("");
    err.str("");
    return *r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    play::ScenarioRunner& r = runner();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    int number = 0;
    while (std::getline(in, line) && number < 64) {
        std::istringstream words(line);
        std::string cmd, arg;
        words >> cmd >> arg;
        if (cmd == "shot" || cmd == "store" || cmd == "fresh-store" || cmd == "start") continue;
        if (cmd == "wait" && arg.size() > 4) continue;
        r.execute(line, ++number);
    }
    return 0;
}
