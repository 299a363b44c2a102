#pragma once
// The contract between the practice screen and the game hosts of the physics
// play modes. Each host is a display layer that owns one physics world; the
// practice screen builds one of each (see PlayHosts.h) and drives only the one
// of the chosen play mode, through the operations below. A host that lacks an
// operation (gravity shot has no split wheel, Zelkor no level to rebuild)
// keeps the empty default.
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/Display.h"

class GameView;
class Main;

// The part of a sling the practice screen calls.
class PlaySling {
public:
    virtual ~PlaySling() = default;
    // Once, after the boards were added: puts the hidden bird-in-sling picture on the practice screen.
    virtual void setupSling() = 0;
    // Every right answer: shows the bird in the sling and arms it for a grab.
    virtual void reloadBird() = 0;
};

class PlayHost : public pf::Sprite {
public:
    static constexpr double WORLD_STEP = 1.0 / 60;
    static constexpr double WARP_STEP = 1.0 / 240;
    // A time warp ends on the frame that takes the count above this.
    static constexpr unsigned TIME_WARP_FRAMES = 1200;

    explicit PlayHost(Main* app = nullptr, GameView* gameView = nullptr) : mApp(app), mGameView(gameView) {}

    // The host's sling, or none for a host that is not built.
    virtual PlaySling* sling() { return nullptr; }

    // Zelkor, air shot, Brivane: a level starts or restarts.
    virtual void startPhysics() {}
    // Gravity shot, trick shot: the first level of a start or restart; a new level per right answer.
    virtual void createFirstLevel() {}
    virtual void createLevel() {}
    virtual void destroyCurrentLevel() {}
    virtual void activateBarsInteractivity() {}
    // Every host: the game stops (won, lost, left). A second call changes nothing.
    virtual void stopPhysics() {}
    // Zelkor's split button; the split wheel of air shot and Brivane (direction 0 N, 1 NO, 2 O,
    // 3 SO, 4 S, 5 SW, 6 W, 7 NW; O is east).
    virtual void onSplitBirdButtonClick() {}
    virtual void onSplitWheelButtonClick(int /*direction*/) {}
    // After a resize: the visible top, left and right edges in design units.
    virtual void setBirdLimits(double /*minY*/, double /*minX*/, double /*maxX*/) {}
    // After a resize: Zelkor's carts enter just beyond the visible right edge.
    virtual void updateStartPositions() {}

    // What the game shows, for the scenario runner (null for a host that is not built).
    virtual nlohmann::json describePhysics() const { return nullptr; }
    // Whether the per-frame step runs.
    bool running() const { return mRunning; }
    // The root and the practice screen the host plays on (none in tests that build a host alone).
    Main* app() const { return mApp; }
    GameView* gameView() const { return mGameView; }

    // Seconds the world advances per frame; the practice screen writes 1/240 during a time
    // warp and while the notepad is open.
    double mTimeStep = WORLD_STEP;
    // Frames stepped during the current time warp.
    unsigned mTimeWarpFrameCount = 0;

    // A game is one run from startPhysics (or createFirstLevel) to stopPhysics. Animations
    // outlive it on their own timers; their end calls go through this, so that one made after
    // the game stopped or restarted changes nothing.
    std::function<void()> inThisGame(std::function<void()> call);
    unsigned gameGeneration() const { return mGameGeneration; }

protected:
    Main* mApp;
    GameView* mGameView;

    // Attaches or detaches the per-frame step (frame()).
    void startFrames();
    void stopFrames();
    virtual void frame() {}
    void newGame() { ++mGameGeneration; }
    // The level is over: the game stops and the won or lost panel shows (none without a screen).
    static void endLevel(GameView* view, bool won);
    // One frame of a time warp, if one runs: counted, and the warp ends on the frame past
    // TIME_WARP_FRAMES.
    void countTimeWarpFrame(GameView* view);

private:
    bool mRunning = false;
    unsigned mGameGeneration = 0;
    pf::Listener mOnFrame{[this](pf::Event&) { frame(); }};
};
