/*
 * Lets a script fire the slings of the physics games and reports the state of the open one. "pull"
 * makes one drag gesture from a given heading and power; "shoot" runs frames until an aiming
 * routine finds a heading, then makes the same gesture at full power. The two sling games are read
 * through slingOf into one common shape, while each has its own forecast, with gravity for Physx
 * and along a straight line for PhysxBrivane. Distances in the forecasts are design units, with
 * Box2D values converted by toUnits.
 */
#include "play/PhysicsCommands.h"

#include <cmath>
#include <optional>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Application.h"
#include "utils/physics/Physx.h"
#include "utils/physics/PlayHosts.h"
#include "utils/physics/brivane/PhysxBrivane.h"
#include "views/GameView.h"

namespace play {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kPi = 3.14159265358979323846;

const char* modeName(int index) {
    switch (index) {
        case play_hosts::ZELKOR: return "zelkor";
        case play_hosts::GRAVITY_SHOT: return "gravity";
        case play_hosts::TRICK_SHOT: return "trickShot";
        case play_hosts::AIR_SHOT: return "airShot";
        case play_hosts::BRIVANE: return "brivane";
        default: return "trainer";
    }
}

// A sling as the pull sees it: centre, shortest and longest pull, where the bird rests.
struct SlingShape {
    double cx, cy, minR, maxR;
    pf::DisplayObject* bird;  // the bird-in-sling picture
    pf::DisplayObject* layer;  // the host layer, whose coordinates the sling uses
    bool loaded;
};

// A snapshot taken by host type, empty for hosts without a sling. The loaded flag goes stale as
// frames run, so callers fetch a new one when they need it.
std::optional<SlingShape> slingOf(PlayHost* host) {
    if (auto* z = dynamic_cast<Physx*>(host)) {
        Sling& s = *z->mSling;
        return SlingShape{s.mSlingX, s.mSlingY, 0, s.mSlingR, s.mBirdInSling.get(), z, s.loaded()};
    }
    if (auto* b = dynamic_cast<PhysxBrivane*>(host)) {
        SlingBrivane& s = *b->mSling;
        return SlingShape{s.mSlingX, s.mSlingY, s.mSlingMinR, s.mSlingR, s.mBirdInSling.get(), b, s.loaded()};
    }
    return std::nullopt;
}

void frames(int n) { pf::Application::instance().runFor(n * kFrameMs); }

pf::Point toStage(pf::DisplayObject* layer, double x, double y) {
    return layer->localToGlobal({float(x), float(y)});
}

// The pull for a heading and a power, made like a finger: down on the bird, five moves, up.
bool pull(PlayHost* host, double degrees, double power, std::string& error) {
    std::optional<SlingShape> s = slingOf(host);
    if (!s) {
        error = "'pull': this play mode has no sling to pull";
        return false;
    }
    if (!s->loaded) {
        error = "'pull': no bird in the sling (a right answer loads one)";
        return false;
    }
    power = std::clamp(power, 0.0, 1.0);
    // Power runs between the sling's shortest and longest pull, not from zero: with limits 20 and
    // 100, a power of 0.5 pulls 60 units.
    const double a = degrees * kPi / 180, r = s->minR + power * (s->maxR - s->minR);
    // The hand goes opposite to the heading. Since y grows downwards, heading 0 pulls to the left,
    // and -90 pulls straight down to shoot up.
    const double tx = s->cx - r * std::cos(a), ty = s->cy - r * std::sin(a);
    auto& app = pf::Application::instance();
    // The resting place is read before the press, since the picture can follow the finger once the
    // pull begins.
    const double bx = s->bird->x, by = s->bird->y;
    pf::Point p = toStage(s->layer, bx, by);
    app.injectPointer(pf::PointerPhase::Down, p.x, p.y, 0);
    frames(1);
    for (int i = 1; i <= 5; ++i) {
        p = toStage(s->layer, bx + (tx - bx) * i / 5, by + (ty - by) * i / 5);
        app.injectPointer(pf::PointerPhase::Move, p.x, p.y, 0);
        frames(1);
    }
    // p still holds the fifth move, which is the full pull, so the release adds no movement that
    // would alter the shot.
    app.injectPointer(pf::PointerPhase::Up, p.x, p.y, 0);
    frames(1);
    return true;
}

// ---------------------------------------------------------------- Zelkor aiming

struct Box {
    double x0, y0, x1, y1;  // design units, grown by the bird's radius
    bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Box boxOf(b2Body* body, double grow) {
    b2AABB box;
    // Starts inside out, so that the first fixture combined sets the box and later ones only widen
    // it.
    box.lowerBound.Set(1e9f, 1e9f);
    box.upperBound.Set(-1e9f, -1e9f);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB a;
        f->GetShape()->ComputeAABB(&a, body->GetTransform(), 0);
        box.Combine(a);
    }
    return {toUnits(box.lowerBound.x) - grow, toUnits(box.lowerBound.y) - grow, toUnits(box.upperBound.x) + grow,
            toUnits(box.upperBound.y) + grow};
}

// The heading (degrees) of a full pull whose flight meets the target before anything else,
// the quickest such flight; none when no heading does.
std::optional<double> zelkorHeading(Physx& z, b2Body* target, const std::vector<b2Body*>& obstacles) {
    Sling& s = *z.mSling;
    // The same 1/60 s step as the frames run here, and gravity as 9.81 times 30, or 294.3.
    const double dt = 1.0 / 60, g = 9.81 * 30;  // units/s²
    const b2Vec2 tv = target->GetLinearVelocity();
    const double vtx = toUnits(tv.x), vty = toUnits(tv.y);
    // Growing the boxes lets the bird be treated as a point. The target grows by 6 but obstacles
    // by 9, so a grazing flight counts as blocked sooner than as a hit.
    const Box goal = boxOf(target, 6);
    std::vector<Box> blocks;
    for (b2Body* b : obstacles) blocks.push_back(boxOf(b, 9));
    std::optional<double> best;
    int bestSteps = 1 << 30;
    // Tries headings from 80 degrees upwards to 8 downwards in tenths of a degree.
    for (double deg = -80; deg <= 8; deg += 0.1) {
        const double a = deg * kPi / 180;
        // Start point and speed come from the sling's own functions, so the forecast obeys the
        // same limits on the pull as the real shot.
        pf::Point at = s.clampedPosition(s.mSlingX - s.mSlingR * std::cos(a) - s.mDeltaX,
                                         s.mSlingY - s.mSlingR * std::sin(a) - s.mDeltaY);
        const b2Vec2 v = s.launchVelocity(at);
        const double vx = toUnits(v.x), vy = toUnits(v.y);
        // Stopping at bestSteps means that a later heading replaces the best only if it hits in
        // fewer steps. The longest flight followed is 239 steps, just under four seconds.
        for (int n = 1; n < 240 && n < bestSteps; ++n) {
            // Gravity is summed step by step, speed before position, as Box2D integrates. After
            // two steps the drop is 3·dt²·g, about 0.245 units, where the smooth formula would
            // give 2·dt²·g.
            const double x = at.x + n * dt * vx, y = at.y + n * dt * vy + n * (n + 1) / 2.0 * dt * dt * g;
            if (y > 780 - 9 || x > 1400) break;
            // Rather than moving every box, the bird is shifted back by the target's travel. With
            // a target going -60 units a second, after 30 steps a bird at x 500 is tested as if at
            // 530. Obstacles are assumed to share that speed.
            const double shiftX = vtx * n * dt, shiftY = vty * n * dt;  // everything moves with the cart
            // Tested before the obstacles, because the grown boxes of a target and its cart can
            // overlap and such a point must count as a hit.
            if (goal.contains(x - shiftX, y - shiftY)) {
                best = deg;
                bestSteps = n;
                break;
            }
            bool blocked = false;
            for (const Box& b : blocks) blocked = blocked || b.contains(x - shiftX, y - shiftY);
            if (blocked) break;
        }
    }
    return best;
}

std::optional<double> zelkorAim(Physx& z) {
    // The nearest attacker on the screen first: a flying target, else a running cart.
    struct Candidate { b2Body* target; double x; std::vector<b2Body*> obstacles; };
    std::vector<Candidate> list;
    AI& ai = *z.mAI;
    for (int k = 1; k <= 3; ++k) {
        PhysxCart* c = ai.cart(k);
        if (!ai.running(k) || c->getXPosition() > 1230) continue;
        std::vector<b2Body*> obstacles{c->mCartBody, c->mLeftWheel, c->mRightWheel};
        if (c->mDefenceSet && c->mDefence) obstacles.push_back(c->mDefence);
        list.push_back({c->mTarget, c->getXPosition(), obstacles});
    }
    if (z.mFlyingTarget->mLaunched) {
        b2Body* f = z.mFlyingTarget->mTarget;
        // The 400 taken off is only a sorting bonus: a flying target at 900 ranks as 500, ahead of
        // a cart at 600. Its obstacle list is empty, so carts in the way are not considered.
        if (toUnits(f->GetPosition().x) < 1200) list.push_back({f, toUnits(f->GetPosition().x) - 400, {}});
    }
    std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.x < b.x; });
    // If no heading reaches the nearest attacker, the next one gets its chance.
    for (const Candidate& c : list)
        if (auto h = zelkorHeading(z, c.target, c.obstacles)) return h;
    return std::nullopt;
}

// ---------------------------------------------------------------- Brivane aiming

// A full pull at the lowest live target, once it is within reach of the base's
// reference distance and its core will face the bird when the bird arrives.
std::optional<double> brivaneAim(PhysxBrivane& b) {
    SlingBrivane& s = *b.mSling;
    BrivaneFlyingTarget* best = nullptr;
    for (int n = 1; n <= 3; ++n) {
        BrivaneFlyingTarget* t = b.flyingTarget(n);
        if (!b.launchedFlag(n) || b.removeFlag(n) || !t->mBlocker) continue;
        // A larger y lies lower on the screen.
        if (!best || t->mBlocker->GetPosition().y > best->mBlocker->GetPosition().y) best = t;
    }
    if (!best) return std::nullopt;
    const b2Vec2 c0 = best->mBlocker->GetPosition(), v = best->mBlocker->GetLinearVelocity();
    const double a0 = best->mBlocker->GetAngle(), w = best->mBlocker->GetAngularVelocity();
    const double dx0 = toUnits(c0.x) - b.mAI->mBaseX, dy0 = toUnits(c0.y) - b.mAI->mBaseY;
    // No heading yet is not a failure: shoot runs another frame and asks again.
    if (std::sqrt(dx0 * dx0 + dy0 * dy0) > b.mAI->mTargetDistance + 20) return std::nullopt;
    double t = 0, heading = -kPi / 2;
    double tx = 0, ty = 0, angle = a0;
    // Flight time and aim depend on each other, so they are refined in turn: the time places the
    // target, the target gives the heading, and the heading gives a new time. A distance of 300
    // units at 600 a second makes 0.5 s. Speed and spin of the target are taken as constant.
    for (int i = 0; i < 12; ++i) {
        angle = a0 + w * t;
        // The aim is 37 units out from the blocker's centre on the side that turns with it:
        // straight above at angle 0, to the right at 90 degrees.
        tx = toUnits(c0.x + v.x * t) + 37 * std::sin(angle);
        ty = toUnits(c0.y + v.y * t) - 37 * std::cos(angle);
        pf::Point at = s.clampedPosition(s.mSlingX - s.mSlingR * std::cos(heading) - s.mDeltaX,
                                         s.mSlingY - s.mSlingR * std::sin(heading) - s.mDeltaY);
        heading = std::atan2(ty - at.y, tx - at.x);
        const b2Vec2 bv = s.launchVelocity(at);
        t = std::hypot(tx - at.x, ty - at.y) / toUnits(bv.Length());
    }
    // The core's outward side against the bird's way in.
    const double nx = std::sin(angle), ny = -std::cos(angle);
    // 1 means that the bird meets the core head on, and -1 that it comes from behind. At angle 0
    // the outward side points up, so a bird flying straight down scores 1.
    const double facing = -(nx * std::cos(heading) + ny * std::sin(heading));
    // Allows up to 35 degrees off head on, a value of about 0.82; beyond that the shot waits for
    // the target to turn.
    if (facing < std::cos(35 * kPi / 180)) return std::nullopt;
    return heading * 180 / kPi;
}

bool shoot(Main& root, double seconds, std::string& error) {
    GameView* g = root.mGameView.get();
    PlayHost* host = g ? g->activeHost() : nullptr;
    if (!host || !slingOf(host)) {
        error = "'shoot': no physics game with a sling is open";
        return false;
    }
    // Time is counted in frames, so 30 seconds are 1800 of them. Frame 0 counts too, which gives a
    // limit of 0 one attempt.
    const int limit = int(seconds * 60);
    for (int frame = 0; frame <= limit; ++frame) {
        std::optional<SlingShape> s = slingOf(host);
        if (!host->running()) break;
        if (s && s->loaded) {
            std::optional<double> heading;
            // One shot at a time, so that two birds never go for the same attacker.
            if (auto* z = dynamic_cast<Physx*>(host); z && z->mSling->mBirdPool.flying() == 0) heading = zelkorAim(*z);
            if (auto* b = dynamic_cast<PhysxBrivane*>(host); b && b->mBirdPool.flying() == 0) heading = brivaneAim(*b);
            // Success means that the bird was released, not that it hit; the flight goes on in the
            // frames the script runs next.
            if (heading) return pull(host, *heading, 1, error);
        }
        frames(1);
    }
    error = host->running() ? "'shoot': nothing to hit within the time given" : "'shoot': the game is not running";
    return false;
}

}  // namespace

void addPhysicsState(Main& root, nlohmann::json& state) {
    GameView* g = root.mGameView.get();
    const int index = play_hosts::activeIndex();
    PlayHost* host = g ? g->activeHost() : nullptr;
    // Adds no "physics" key unless the practice view is current and a host is active.
    if (!g || !host || root.mCurrentView != Main::VIEW_GAME) return;
    nlohmann::json p = host->describePhysics();
    // The host may describe itself with something other than an object, which could not take the
    // keys added below. Those keys replace any of the same name from the host.
    if (!p.is_object()) p = nlohmann::json::object();
    p["mode"] = modeName(index);
    p["running"] = host->running();
    p["step"] = host->mTimeStep;
    p["clock"] = g->clockButton() && g->clockButton()->visible;
    p["warp"] = g->mTimeWarpActive;
    p["warpFramesLeft"] =
        g->mTimeWarpActive ? int(PlayHost::TIME_WARP_FRAMES + 1) - int(host->mTimeWarpFrameCount) : 0;
    state["physics"] = p;
}

// True means that the word was handled, even when error is set; false passes it on to the next
// handler.
bool physicsCommand(Main& root, const std::vector<std::string>& words, std::string& error) {
    if (words.empty()) return false;
    if (words[0] == "pull") {
        double deg = 0, power = 0;
        try {
            // Thrown into the handler below, so that a wrong word count and an unreadable number
            // give the same message.
            if (words.size() != 3) throw std::invalid_argument("");
            deg = std::stod(words[1]);
            power = std::stod(words[2]);
        } catch (...) {
            error = "'pull' needs a heading in degrees and a power from 0 to 1";
            return true;
        }
        GameView* g = root.mGameView.get();
        PlayHost* host = g ? g->activeHost() : nullptr;
        if (!host || root.mCurrentView != Main::VIEW_GAME)
            error = "'pull': no physics game is open";
        else
            pull(host, deg, power, error);
        return true;
    }
    if (words[0] == "shoot") {
        double seconds = 30;
        if (words.size() > 2) {
            error = "'shoot' takes at most a number of seconds";
            return true;
        }
        if (words.size() == 2) {
            try {
                seconds = std::stod(words[1]);
            } catch (...) {
                error = "'shoot' takes at most a number of seconds";
                return true;
            }
        }
        if (root.mCurrentView != Main::VIEW_GAME)
            error = "'shoot': no physics game is open";
        else
            shoot(root, seconds, error);
        return true;
    }
    return false;
}

}  // namespace play
