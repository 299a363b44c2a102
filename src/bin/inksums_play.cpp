// Headless scenario runner: `inksums-play [--demo] [SCRIPT]`, one command a line
// (see play/ScenarioRunner.h). `start` builds the game; with --demo the
// platform's own demo scene instead.
#include <cstring>
#include <vector>

#include "play/DemoScene.h"
#include "play/InkSumsGame.h"
#include "play/ScenarioRunner.h"

int main(int argc, char** argv) {
    bool demo = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--demo") == 0)
            demo = true;
        else
            args.push_back(argv[i]);
    }
    if (demo)
        return play::ScenarioRunner::main(int(args.size()), args.data(),
                                          [] { return std::make_unique<play::DemoScene>(); });
    return play::ScenarioRunner::main(int(args.size()), args.data(),
                                      [] { return std::make_unique<play::InkSumsGame>(); });
}
