#pragma once
// The headless scenario interpreter behind inksums-play: one command a line,
// executed as read, on the virtual clock, with output flushed after each command.
//
//   screen W H | lang CODE | seed N | store DIR | fresh-store DIR      (before start)
//   start
//   wait MS | tap X Y | tap @NAME | down X Y | move X Y | up X Y | stroke X0 Y0 X1 Y1 ...
//   key back|menu|enter|space|A..Z|0..9 | focus-lost | resize W H
//   shot FILE.png | state | where @NAME | expect KEY VALUE | # comment
//
// Coordinates are design units (1280 x 800), mapped to the screen by the game's
// designToScreen(). The game plugs in through ScenarioGame.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Display.h"

namespace play {

constexpr float kDesignWidth = 1280, kDesignHeight = 800;

// The letterbox of the design canvas into a screen: uniform scale, centred on the free axis.
pf::Matrix letterbox(float screenWidth, float screenHeight);

class ScenarioGame {
public:
    virtual ~ScenarioGame() = default;
    // Builds the game under the stage; the application is initialised already.
    virtual void start() = 0;
    // Keys added to (or replacing) the runner's own in `state`.
    virtual nlohmann::json state() { return nlohmann::json::object(); }
    // Design coordinates to stage (screen pixel) coordinates.
    virtual pf::Matrix designToScreen();
    // The object `tap @NAME` aims at; the default searches the stage for a visible object of that name.
    virtual pf::DisplayObject* find(const std::string& name);
    // Commands of the game's own (after start). Returns false when the command is
    // not the game's; sets error for a bad line of one of its commands.
    virtual bool command(const std::vector<std::string>& words, std::string& error) {
        (void)words;
        (void)error;
        return false;
    }
};

using GameFactory = std::function<std::unique_ptr<ScenarioGame>()>;

class ScenarioRunner {
public:
    ScenarioRunner(std::ostream& out, std::ostream& err);
    ~ScenarioRunner();
    void setGameFactory(GameFactory f) { mFactory = std::move(f); }

    // Runs a whole script; returns the exit code (0 ok, 1 failed expectation, 2 script error).
    int run(std::istream& in);
    // Runs one line; false stops the run (exitCode() tells why).
    bool execute(const std::string& line, int lineNumber);
    int exitCode() const { return mExitCode; }
    bool started() const { return mGame != nullptr; }
    // Draws every frame as a window does and, after each command, compares that
    // picture with a whole redraw; a difference fails the run.
    void setRedrawCheck(bool on) { mRedrawCheck = on; }

    // The runner's own state keys merged with the game's.
    nlohmann::json state();
    ScenarioGame* game() { return mGame.get(); }

    // Command-line entry: `inksums-play [--check-redraw] [FILE]` (stdin when no file or "-").
    static int main(int argc, char** argv, GameFactory factory);

private:
    std::ostream& mOut;
    std::ostream& mErr;
    GameFactory mFactory;
    std::unique_ptr<ScenarioGame> mGame;
    int mExitCode = 0;
    int mScreenW = 1280, mScreenH = 800;
    bool mSound = false;  // open the audio device (SDL_AUDIODRIVER picks it)
    bool mRedrawCheck = false;
    int mLine = 0;
    double mStartMs = 0;
    uint64_t mStartFrame = 0;

    bool fail(int code, const std::string& message);
    void pointerAt(int phase, float designX, float designY, int pointerId = 0);
    void frames(int n);
};

// The signal (SIGTERM or SIGINT) that asked the runner to stop, 0 when none came:
// long-running commands check it and return early.
int stopRequested();

// Names of the visible, enabled image buttons on the stage (all ancestors visible).
std::vector<std::string> visibleButtonNames();
// Whether an object and all its ancestors are visible and it is on the stage.
bool isShown(const pf::DisplayObject* o);
// Empties (or makes) a store folder, which must lie inside the working folder and not be it;
// false with the reason otherwise.
bool freshStoreFolder(const std::string& dir, std::string& error);

}  // namespace play
