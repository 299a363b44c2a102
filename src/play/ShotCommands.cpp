/*
 * Plays the sling games from script commands by injecting pointer events into the running
 * application, after finding a pull in throwaway physics worlds. shotCommand() takes the host of
 * the active game, parses the words and goes either to the air shot functions or to those shared
 * by gravity and trick shot. A search runs its trials while the game stands still, because these
 * functions advance the game only through frames(); the chosen pull is then made by dragBird().
 * Failures to report travel in the error string, which has to be empty on entry.
 */
#include "play/ShotCommands.h"

#include <cmath>
#include <optional>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Application.h"
#include "utils/physics/PhysxGravity.h"
#include "utils/physics/PhysxTrickShot.h"
#include "utils/physics/PlayHosts.h"
#include "utils/physics/air_shot/PhysxAirShot.h"
#include "views/GameView.h"

namespace play {

namespace {
// Milliseconds in one frame; frames(36), for example, runs the application for 600 ms.
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kPi = 3.14159265358979323846;

// Null unless gravity shot or trick shot is active. The index is limited to these two because
// trialHits() takes a host that is not a PhysxGravity to be a PhysxTrickShot, with an unchecked
// cast.
ShotGameHost* shotHost(Main& root) {
    if (!root.mGameView) return nullptr;
    int i = play_hosts::activeIndex();
    if (i != play_hosts::GRAVITY_SHOT && i != play_hosts::TRICK_SHOT) return nullptr;
    return dynamic_cast<ShotGameHost*>(root.mGameView->host(i));
}

void frames(int n) { pf::Application::instance().runFor(n * kFrameMs); }

pf::Point toStage(pf::DisplayObject& layer, double x, double y) { return layer.localToGlobal({float(x), float(y)}); }

// Where the pointer goes for a heading and a power between the rings of a sling centred at
// (cx, cy): whole units, so the sling holds the bird exactly where the trial shots start.
SlingPoint ringPoint(double cx, double cy, double minR, double maxR, double degrees, double power) {
    // Power is clamped to 0..1, and the radius runs from half a unit outside the inner ring to
    // half a unit inside the outer one: rings of 20 and 100 at power 0.5 give 20.5 + 0.5 * 79 =
    // 60. The point lies opposite the heading, so heading 0 pulls to the left of the centre and
    // -45 pulls down and to the left, y growing downwards.
    power = std::clamp(power, 0.0, 1.0);
    const double a = degrees * kPi / 180, r = minR + 0.5 + power * (maxR - minR - 1);
    return {std::round(cx - r * std::cos(a)), std::round(cy - r * std::sin(a))};
}

SlingPoint pullPoint(const ShotGameSling& s, double degrees, double power) {
    return ringPoint(s.mSlingX, s.mSlingY, s.mSlingMinR, s.mSlingR, degrees, power);
}

// A finger on the bird in the sling, five moves to `to` (a frame each), then up.
void dragBird(pf::DisplayObject& layer, const pf::DisplayObject& bird, SlingPoint to) {
    auto& app = pf::Application::instance();
    // The start is saved before the first event, because the bird may follow the finger and the
    // steps are measured from where it lay.
    const double bx = bird.x, by = bird.y;
    pf::Point p = toStage(layer, bx, by);
    app.injectPointer(pf::PointerPhase::Down, p.x, p.y, 0);
    for (int i = 1; i <= 5; ++i) {
        // The fifth move uses the end point itself instead of the interpolated sum, so rounding in
        // the arithmetic cannot shift the place of release.
        p = toStage(layer, i < 5 ? bx + (to.x - bx) * i / 5 : to.x, i < 5 ? by + (to.y - by) * i / 5 : to.y);
        app.injectPointer(pf::PointerPhase::Move, p.x, p.y, 0);
        frames(1);
    }
    // The release repeats the last move's point and runs no frame of its own; the frames of the
    // flight are left to the callers.
    app.injectPointer(pf::PointerPhase::Up, p.x, p.y, 0);
}

bool pull(ShotGameHost& host, double degrees, double power, std::string& error) {
    ShotGameSling& s = host.shotSling();
    if (!s.loaded()) {
        error = "'sling-pull': no bird in the sling (a right answer loads one)";
        return false;
    }
    dragBird(host, *s.mBirdInSling, pullPoint(s, degrees, power));
    return true;
}

// Records what a trial bird meets first.
struct TrialListener : b2ContactListener {
    // Both ids and losing must be set before the world is stepped: the ids have no initial value,
    // and calling an empty std::function throws.
    int birdId, targetId;
    bool hit = false, lost = false;
    std::function<bool(int)> losing;
    void BeginContact(b2Contact* c) override {
        ContactTags tags(c);
        auto [bird, other] = tags.with(birdId);
        // The first deciding contact is final: once hit or lost is set, later contacts are
        // ignored, so a bird that was lost first cannot still score.
        if (!bird || !other || hit || lost) return;
        if (other->objectID == targetId) hit = true;
        else if (losing(other->objectID)) lost = true;
    }
};

// Trick-shot bar angles (degrees) to try instead of the bars' own; NaN keeps a bar's.
using BarAngles = std::vector<double>;

// Whether a bird launched from `held` reaches the target before anything takes it.
bool trialHits(ShotGameHost& host, SlingPoint held, const BarAngles& barAngles) {
    // The trial reads the live sling, level and bars but flies its bird in a world of its own, so
    // nothing in the running game moves.
    const ShotGameSling& s = host.shotSling();
    SlingPoint v = shot_sling::launchVelocity(s.mParams, held.x, held.y);
    const bool gravity = dynamic_cast<PhysxGravity*>(&host) != nullptr;
    PhysicsWorld world(gravity ? b2Vec2(0, 0) : b2Vec2(0, 9.81f));
    TrialListener listener;
    std::vector<b2Body*> planets;
    if (auto* g = dynamic_cast<PhysxGravity*>(&host)) {
        PhysxGravity::makeBorders(world);
        PhysxGravity::buildBodies(world, g->mLevel, planets, nullptr);
        listener.birdId = PhysxGravity::OBJECT_ID_BIRD;
        listener.targetId = PhysxGravity::OBJECT_ID_TARGET;
        // In gravity shot any touch other than the target's ends the trial, planets and borders
        // alike.
        listener.losing = [](int id) { return id != PhysxGravity::OBJECT_ID_TARGET; };
    } else {
        auto& t = static_cast<PhysxTrickShot&>(host);
        trick_levels::Level level = t.mLevel;
        // A bar takes the trial angle if one is given, else the angle of its live body, which may
        // have been turned, else the one in the level. Body angles are in radians and level angles
        // in degrees, hence the factor. The level is a copy, so the game's own stays as it is.
        for (size_t i = 0; i < level.bars.size() && i < t.mBars.size(); ++i)
            if (i < barAngles.size() && !std::isnan(barAngles[i]))
                level.bars[i].angle = barAngles[i];
            else if (t.mBars[i].body)
                level.bars[i].angle = t.mBars[i].body->GetAngle() * PhysicsWorld::RAD_TO_DEG;
        PhysxTrickShot::makeBorders(world);
        PhysxTrickShot::buildBodies(world, level, {}, nullptr);
        listener.birdId = PhysxTrickShot::OBJECT_ID_BIRD;
        listener.targetId = PhysxTrickShot::OBJECT_ID_TARGET;
        // Here only a border loses the bird. Touching a bar leaves the trial running, so shots
        // that bounce off bars into the cup are found too.
        listener.losing = [&host](int id) { return host.isBorder(id); };
    }
    world.setContactListener(&listener);
    BodyTag tag;
    tag.objectID = listener.birdId;
    // World lengths are design units divided by 30: a bird held at x = 300 starts at 10.
    b2Body* bird = s.birdBody(world, held.x / 30, held.y / 30, b2Vec2(float(v.x), float(v.y)), tag);
    // With steps of 1/90 second, the 500 steps allowed in trick shot cover about 5.6 seconds of
    // flight.
    const double step = gravity ? 1.0 / 60 : 1.0 / 90;
    // Long bouncing flights are left untried: a quicker shot is wanted anyway.
    const int maxFrames = gravity ? ShotGameHost::MAX_FLIGHT_FRAMES : 500;
    for (int n = 0; n < maxFrames && !listener.hit && !listener.lost; ++n) {
        world.step(step);
        // The gravity world is created with zero gravity, so the planets' pull has to be applied
        // by hand after each step.
        if (gravity) PhysxGravity::pull(bird, planets);
    }
    // The listener is declared after the world and so destroyed before it; detaching it keeps the
    // world from holding a dead pointer.
    world.setContactListener(nullptr);
    return listener.hit;
}

// Returns heading and power of the first pull that hits, so the order of the powers is the order
// of preference, full strength first. The fine search makes up to 10 * 360 = 3600 trials, the
// coarse one 3 * 120 = 360, which suits turnBarForAShot() as it searches once per bar angle.
// barAngles matters in trick shot only.
std::optional<std::pair<double, double>> findShot(ShotGameHost& host, const BarAngles& barAngles = {},
                                                  bool coarse = false) {
    const ShotGameSling& s = host.shotSling();
    static const double finePowers[] = {1.0, 0.75, 0.5, 0.9, 0.6, 0.35, 0.8, 0.2, 0.45, 0.1};
    static const double coarsePowers[] = {1.0, 0.7, 0.4};
    const int powers = coarse ? 3 : 10, stepDeg = coarse ? 3 : 1;
    for (int i = 0; i < powers; ++i) {
        double power = coarse ? coarsePowers[i] : finePowers[i];
        for (int deg = -180; deg < 180; deg += stepDeg) {
            SlingPoint to = pullPoint(s, deg, power);
            // The trial starts from the clamped point, where the sling would hold the bird, and
            // not from where the finger is.
            SlingPoint held = shot_sling::clampPull(s.mParams, to.x, to.y);
            if (trialHits(host, held, barAngles)) return std::make_pair(double(deg), power);
        }
    }
    return std::nullopt;
}

bool turnBar(PhysxTrickShot& t, int slot, double degrees, std::string& error);

// Trick shot with no pull that reaches the cup: turns one bar, as a child would, to an
// angle from which a pull does. False when no single turn helps.
bool turnBarForAShot(PhysxTrickShot& t, std::string& error) {
    for (int slot = 0; slot < PhysxTrickShot::NUM_BARS; ++slot) {
        if (!t.mBars[slot].body || !t.mBars[slot].interactive) continue;
        for (int angle = 0; angle < 180; angle += 15) {
            // NaN in the other slots keeps those bars at their live angles, so each trial changes
            // one bar only. The angles tried are 0, 15 and so on up to 165.
            BarAngles angles(PhysxTrickShot::NUM_BARS, std::nan(""));
            angles[size_t(slot)] = angle;
            if (!findShot(t, angles, true)) continue;
            // Slots count from 0 in mBars but from 1 in turnBar(), as in the script command.
            if (!turnBar(t, slot + 1, angle, error)) return false;
            // The coarse search only predicted a hit, so the full search is repeated with the bar
            // as it really stands now. If that fails, the bar stays turned and the loop goes on
            // from there.
            if (findShot(t)) return true;
        }
    }
    return false;
}

bool turnBar(PhysxTrickShot& t, int slot, double degrees, std::string& error) {
    // The range is tested before slot - 1 is used as an index, and a slot without a body counts as
    // having no bar.
    if (slot < 1 || slot > PhysxTrickShot::NUM_BARS || !t.mBars[slot - 1].body) {
        error = "'turn-bar': no bar in slot " + std::to_string(slot);
        return false;
    }
    PhysxTrickShot::BarSlot& bar = t.mBars[slot - 1];
    if (!bar.interactive) {
        error = "'turn-bar': the bars cannot be turned now";
        return false;
    }
    b2Vec2 c = bar.body->GetPosition();
    const double cx = toUnits(c.x), cy = toUnits(c.y), r = 50;
    const double from = bar.body->GetAngle(), to = degrees * kPi / 180;
    auto& app = pf::Application::instance();
    // The finger goes down 50 units from the centre along the bar's present angle, so that it
    // lands on the bar and not beside it.
    pf::Point p = toStage(t, cx + r * std::cos(from), cy + r * std::sin(from));
    app.injectPointer(pf::PointerPhase::Down, p.x, p.y, 0);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // The angle is interpolated without wrapping: from 0 to 90 degrees the finger moves 11.25
        // degrees a frame, while from 350 to 10 it goes back through 340 degrees.
        double a = from + (to - from) * i / steps;
        p = toStage(t, cx + r * std::cos(a), cy + r * std::sin(a));
        app.injectPointer(pf::PointerPhase::Move, p.x, p.y, 0);
        frames(1);
    }
    app.injectPointer(pf::PointerPhase::Up, p.x, p.y, 0);
    // One more frame gives the game a step to handle the release before turnBarForAShot() reads
    // the bar's angle again.
    frames(1);
    return true;
}

// Accepts a word only if all of it is a number: "45x" stops after two characters and clears ok.
// std::stod throws on text that is no number and on values out of range, and both end in the
// catch.
double number(const std::string& word, bool& ok) {
    try {
        size_t used = 0;
        double v = std::stod(word, &used);
        ok = used == word.size();
        return v;
    } catch (...) {
        ok = false;
        return 0;
    }
}

PhysxAirShot* airShotHost(Main& root) {
    if (!root.mGameView || play_hosts::activeIndex() != play_hosts::AIR_SHOT) return nullptr;
    return dynamic_cast<PhysxAirShot*>(root.mGameView->host(play_hosts::AIR_SHOT));
}

// ---------------------------------------------------------------- air shot

SlingPoint airPullPoint(const SlingAirShot& s, double degrees, double power) {
    return ringPoint(s.mSlingX, s.mSlingY, s.mSlingMinR, s.mSlingR, degrees, power);
}

bool airPull(PhysxAirShot& host, double degrees, double power, std::string& error) {
    SlingAirShot& s = *host.mSling;
    if (!s.loaded()) {
        error = "'sling-pull': no bird in the sling (a right answer loads one)";
        return false;
    }
    dragBird(host, *s.mBirdInSling, airPullPoint(s, degrees, power));
    return true;
}

// Whether a bird released after `delay` frames and the five of the pull, from `held`, meets the
// core of the crossing target (on a copy of it) before the floor or the screen's edge take it.
bool airTrialHits(PhysxAirShot& host, int delay, pf::Point held) {
    PhysicsWorld world(b2Vec2(0, 0));
    const AirShotFlyingTarget& real = *host.mFlyingTarget;
    AirShotFlyingTarget copy(world, PhysxAirShot::OBJECT_ID_TARGET, PhysxAirShot::OBJECT_ID_BLOCKER, nullptr,
                             [] { return 0.0; }, [] { return 0.0; });
    // The copies take over pose and velocities of the live bodies, so the target flies on from
    // this very moment in a world without gravity.
    for (auto [to, from] : {std::pair{copy.mTarget, real.mTarget}, std::pair{copy.mTargetCore, real.mTargetCore}}) {
        to->SetEnabled(true);
        to->SetTransform(from->GetPosition(), from->GetAngle());
        to->SetLinearVelocity(from->GetLinearVelocity());
        to->SetAngularVelocity(from->GetAngularVelocity());
    }
    TrialListener listener;
    listener.birdId = PhysxAirShot::OBJECT_ID_BIRD;
    listener.targetId = PhysxAirShot::OBJECT_ID_TARGET;
    // No contact loses the bird here; it may touch other things and fly on, and the limits in the
    // flight loop end the trial instead.
    listener.losing = [](int) { return false; };
    world.setContactListener(&listener);
    // The target first flies alone for the delay and the five frames that dragBird() takes, 11
    // steps for a delay of 6. The bird is created only after that, at its moment of release.
    for (int n = 0; n < delay + 5; ++n) world.step(1.0 / 60);
    BodyTag tag;
    tag.objectID = PhysxAirShot::OBJECT_ID_BIRD;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(float(held.x / 30), float(held.y / 30));
    def.linearVelocity = host.mSling->launchVelocity(held);
    b2Body* bird = world.createBody(def, tag);
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    // Full restitution keeps the bird's speed in a bounce, and the zero threshold lets Box2D
    // bounce slow contacts as well.
    fd.restitution = 1;
    fd.restitutionThreshold = 0;
    bird->CreateFixture(&fd);
    for (int n = 0; n < 240 && !listener.hit; ++n) {
        world.step(1.0 / 60);
        b2Vec2 p = bird->GetPosition();
        double x = toUnits(p.x), y = toUnits(p.y);
        // The limits are tested after the step, so a hit made in that same step still counts.
        if (y > 780 || y < host.mBirdMinY || x < host.mBirdMinX || x > host.mBirdMaxX) break;
        b2Vec2 t = copy.mTarget->GetPosition();
        // Once the target is this far beyond the right limit there is nothing left to hit, and the
        // remaining steps of the 240 are saved.
        if (toUnits(t.x) > host.mBirdMaxX + 38) break;
    }
    world.setContactListener(nullptr);
    return listener.hit;
}

// Narrows the air shot search to 17 headings around the one that leads the target, since trying a
// full circle for each delay and power would cost far more trials.
std::vector<int> nearHeadings(PhysxAirShot& host, int delay, double power) {
    const SlingAirShot& s = *host.mSling;
    const b2Vec2 c = host.mFlyingTarget->mTarget->GetPosition(), v = host.mFlyingTarget->mTarget->GetLinearVelocity();
    const double r = s.mSlingMinR + power * (s.mSlingR - s.mSlingMinR);
    const double speed = -s.mSlingVelocity * r * 30;  // units per second
    const double lead = (delay + 5) / 60.0;
    double t = 0, ax = 0, ay = 0;
    // Flight time depends on the aim point and the aim point on flight time, so both are refined
    // in four rounds. For a target 300 units above the sling moving right at 120 a second, a bird
    // at 600 and a lead of 5/60, the first round aims 10 units right with t = 0.50, the second 70
    // right with t = 0.51.
    for (int i = 0; i < 4; ++i) {
        ax = toUnits(c.x) + toUnits(v.x) * (lead + t);
        ay = toUnits(c.y) + toUnits(v.y) * (lead + t);
        t = std::hypot(ax - s.mSlingX, ay - s.mSlingY) / speed;
    }
    const int centre = int(std::lround(std::atan2(ay - s.mSlingY, ax - s.mSlingX) * 180 / kPi));
    std::vector<int> out;
    // Nearest headings come first: centre, +1, -1, +2, -2 and so on to 8 degrees either side.
    for (int d = 0; d <= 8; ++d) {
        out.push_back(centre + d);
        if (d) out.push_back(centre - d);
    }
    return out;
}

// Waits for a crossing and makes a pull that meets its core; then the shot to its end.
bool airShoot(PhysxAirShot& host, bool waitForTheEnd, std::string& error) {
    SlingAirShot& s = *host.mSling;
    if (!s.loaded()) {
        error = "'sling-shoot': no bird in the sling (a right answer loads one)";
        return false;
    }
    // Waits up to 3600 frames, a minute of game time; the step of 3 matches the frames(3) that
    // ends each round.
    for (int waited = 0; waited < 60 * 60; waited += 3) {
        if (host.mFlyingTarget->mLaunched)
            for (int delay = 0; delay <= 12; delay += 3)
                for (double power : {1.0, 0.8})
                    // Around the heading that meets the shield's centre in straight flight.
                    for (int deg : nearHeadings(host, delay, power)) {
                        SlingPoint to = airPullPoint(s, deg, power);
                        pf::Point held = s.clampedPosition(to.x, to.y);
                        if (!airTrialHits(host, delay, held)) continue;
                        // No frame has passed during the trials, so letting the delay pass now
                        // brings the live target to where its copy was when the pull was to begin.
                        frames(delay);
                        if (!airPull(host, deg, power, error)) return false;
                        for (int n = 0; n < 600 && host.mBirdPool.flying() > 0; ++n) frames(1);
                        if (waitForTheEnd) frames(36);
                        // True means that the shot was made; whether the live bird hit is not
                        // checked.
                        return true;
                    }
        frames(3);
    }
    error = "'sling-shoot': no crossing could be reached";
    return false;
}

}  // namespace

// Leaves state unchanged when no sling game is active. The two blocks exclude each other, as they
// ask for different active indexes.
void addShotState(Main& root, nlohmann::json& state) {
    if (PhysxAirShot* air = airShotHost(root)) {
        nlohmann::json s = air->describePhysics();
        s["mode"] = "airShot";
        state["shotGame"] = s;
    }
    if (ShotGameHost* host = shotHost(root)) {
        nlohmann::json s = host->describePhysics();
        s["mode"] = play_hosts::activeIndex() == play_hosts::GRAVITY_SHOT ? "gravity" : "trickShot";
        state["shotGame"] = s;
    }
}

// True means that the command belongs here, even if it failed; only error tells the caller about a
// failure. words must hold at least the command name.
bool shotCommand(Main& root, const std::vector<std::string>& words, std::string& error) {
    const std::string& name = words[0];
    if (name != "sling-pull" && name != "sling-shoot" && name != "turn-bar") return false;
    if (PhysxAirShot* air = airShotHost(root)) {
        if (name == "sling-shoot") {
            airShoot(*air, words.size() < 2 || words[1] != "no-wait", error);
        } else if (name == "sling-pull") {
            bool ok1 = false, ok2 = false;
            // number() runs only when the line has exactly three words. Otherwise both flags stay
            // false, so a wrong count and a bad number give the same message.
            double deg = words.size() == 3 ? number(words[1], ok1) : 0;
            double power = words.size() == 3 ? number(words[2], ok2) : 0;
            if (!ok1 || !ok2) error = "'sling-pull' needs DEG POWER";
            else airPull(*air, deg, power, error);
        } else {
            error = "'turn-bar': only trick shot has bars";
        }
        return true;
    }
    ShotGameHost* host = shotHost(root);
    if (!host) {
        error = "'" + name + "': no sling game is chosen";
        return true;
    }
    if (name == "sling-pull") {
        bool ok1 = false, ok2 = false;
        double deg = words.size() == 3 ? number(words[1], ok1) : 0;
        double power = words.size() == 3 ? number(words[2], ok2) : 0;
        if (!ok1 || !ok2) error = "'sling-pull' needs DEG POWER";
        else pull(*host, deg, power, error);
        return true;
    }
    if (name == "sling-shoot") {
        const bool noWait = words.size() >= 2 && words[1] == "no-wait";
        if (!host->shotSling().loaded()) {
            error = "'sling-shoot': no bird in the sling (a right answer loads one)";
            return true;
        }
        // Up to the shots of the reload: a trial that hits in the copy may still miss in play.
        for (int tries = 0; tries < host->shotSling().mNumberOfShotsPerReload && host->shotSling().loaded(); ++tries) {
            // The search is repeated for each bird, because a bar may have been turned or the last
            // prediction may have missed.
            auto shot = findShot(*host);
            auto* trick = dynamic_cast<PhysxTrickShot*>(host);
            if (!shot && trick && turnBarForAShot(*trick, error)) shot = findShot(*host);
            // turnBarForAShot() returns false both when no turn helps and when turning itself
            // failed. Only the second leaves an error, so that is tested before the missing shot
            // is reported.
            if (!error.empty()) return true;
            if (!shot) {
                error = "'sling-shoot': no pull reaches the target";
                return true;
            }
            if (!pull(*host, shot->first, shot->second, error)) return true;
            // The flight to its end, then the explosion or the puff.
            for (int n = 0; n < 4 * ShotGameHost::MAX_FLIGHT_FRAMES && host->mBird; ++n) frames(1);
            if (noWait) return true;
            // 0.6 seconds pass before the loop condition looks at the sling again to see whether
            // another bird is waiting.
            frames(36);
        }
        return true;
    }
    // Only turn-bar gets this far. The cast gives null in gravity shot, which is tested before the
    // words are.
    auto* trick = dynamic_cast<PhysxTrickShot*>(host);
    bool ok1 = false, ok2 = false;
    double slot = words.size() == 3 ? number(words[1], ok1) : 0;
    double deg = words.size() == 3 ? number(words[2], ok2) : 0;
    if (!trick) error = "'turn-bar': only trick shot has bars";
    else if (!ok1 || !ok2) error = "'turn-bar' needs SLOT DEG";
    else turnBar(*trick, int(slot), deg, error);
    return true;
}

}  // namespace play
