// Headless scenario runner: `inksums-play [SCRIPT]`, one command a line (see play/ScenarioRunner.h).
#include "play/DemoScene.h"
#include "play/ScenarioRunner.h"

int main(int argc, char** argv) {
    return play::ScenarioRunner::main(argc, argv, [] { return std::make_unique<play::DemoScene>(); });
}
