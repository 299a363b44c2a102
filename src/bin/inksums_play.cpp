// Headless scenario runner: `inksums-play [--demo] [--model BLOCK.xz] [SCRIPT]`, one
// command a line (see play/ScenarioRunner.h). `start` builds the game; with --demo the
// platform's own demo scene instead; --model plays with that recogniser block in place
// of the embedded one.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "play/DemoScene.h"
#include "play/InkSumsGame.h"
#include "play/ScenarioRunner.h"
#include "utils/AssetFactory.h"
#include "utils/ToolArguments.h"

int main(int argc, char** argv) {
    bool demo = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--demo") == 0)
            demo = true;
        else if (i > 0 && std::strcmp(argv[i], "--model") == 0) {
            std::vector<uint8_t> block;
            std::string error = "cannot read (no file named)";
            if (i + 1 >= argc || !tool_args::readBytes(argv[i + 1], block, error)) {
                std::fprintf(stderr, "--model: %s\n", error.c_str());
                return 2;
            }
            AssetFactory::useVectorCollector(std::move(block));
            ++i;
        } else
            args.push_back(argv[i]);
    }
    if (demo)
        return play::ScenarioRunner::main(int(args.size()), args.data(),
                                          [] { return std::make_unique<play::DemoScene>(); });
    return play::ScenarioRunner::main(int(args.size()), args.data(),
                                      [] { return std::make_unique<play::InkSumsGame>(); });
}
