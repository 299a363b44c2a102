/*
 * Runs a shot game in a world without gravity of its own, where planets supply the pull. The host
 * takes a level from the generator, builds its bodies and draws the planets, then adds the pull to
 * the bird after a world step. The sling is the world's contact listener and decides what touching
 * a border, a planet or the target means. Bodies are built by static methods that take the world
 * as an argument, so the same level can be set up outside the host.
 */
#include "utils/physics/PhysxGravity.h"

#include <cmath>

#include "Main.h"
#include "platform/Random.h"
#include "utils/GameEngine.h"
#include "utils/SoundManager.h"
#include "utils/physics/Explosions.h"


// ---------------------------------------------------------------- sling

SlingGravity::SlingGravity(PhysxGravity& host)
    : ShotGameSling(ShotSlingParams::GRAVITY, {PhysxGravity::OBJECT_ID_BIRD, 0.1, 1}, host) {}


// The dots form a straight line up to the right, each about 33 further along and 22 higher than
// the one before.
std::array<pf::Point, shot_sling::NUM_DOTS> SlingGravity::tutorialTrace() const {
    return {{{211.1f, 596}, {244.2f, 574.05f}, {277.35f, 552.1f}, {310.45f, 530.15f}, {343.55f, 508.2f},
             {376.7f, 486.2f}, {409.8f, 464.25f}, {442.95f, 442.3f}, {476.05f, 420.35f}}};
}

void SlingGravity::birdContact(BodyTag& bird, BodyTag& other) {
    if (mHost.isBorder(other.objectID)) {
        fadeOut();
    } else if (other.objectID == PhysxGravity::OBJECT_ID_PLANET) {
        // Box2D locks the world while it reports contacts, so the bird is only marked for removal
        // here. The miss is handed to the explosion as a callback instead of being reported at
        // once.
        mHost.mRemoveBird = true;
        if (SoundManager* s = mHost.sounds()) s->playBirdPoof();
        double x = bird.image ? bird.image->x : 0, y = bird.image ? bird.image->y : 0;
        ShotGameSling* sling = this;
        addEffect<ExplosionPff>(mHost, x, y, mHost.inThisGame([sling] { sling->onBirdMissTheTarget(); }));
    } else if (other.objectID == PhysxGravity::OBJECT_ID_TARGET) {
        hitTarget(bird);
    }
}

// ---------------------------------------------------------------- host

PhysxGravity::PhysxGravity(Main* app, GameView* gameView)
    : ShotGameHost(app, gameView, b2Vec2(0, 0), 1.0 / 60), mGenerator([] { return pf::random(); }) {
    makeBorders(mWorld);
    // The sling must exist before the next lines, which register it as listener and copy its
    // geometry into the generator. These are copies, so a later change to the sling would not
    // reach the generator.
    mShotSling = std::make_unique<SlingGravity>(*this);
    mWorld.setContactListener(mShotSling.get());
    mGenerator.mSlingX = mShotSling->mSlingX;
    mGenerator.mSlingY = mShotSling->mSlingY;
    mGenerator.mSlingR = mShotSling->mSlingR;
    mGenerator.mSlingRightBorder = mShotSling->mSlingX + mShotSling->mSlingR - 50;
    mGenerator.mSlingTopBorder = mShotSling->mSlingY - mShotSling->mSlingR + 50;
}

// The strips' inner edges lie on the canvas edges, and each runs 80 past the corners so that no
// gap is left there. The bottom one covers x -80 to 1360 and y 800 to 880.
void PhysxGravity::makeBorders(PhysicsWorld& world) {
    const double t = 80;
    shotGameBox(world, -t, 800, 1280 + 2 * t, t, shotGameTag(OBJECT_ID_BORDER_BOTTOM), true);
    shotGameBox(world, -t, -t, 1280 + 2 * t, t, shotGameTag(OBJECT_ID_BORDER_TOP), true);
    shotGameBox(world, -t, -t, t, 800 + 2 * t, shotGameTag(OBJECT_ID_BORDER_LEFT), true);
    shotGameBox(world, 1280, -t, t, 800 + 2 * t, shotGameTag(OBJECT_ID_BORDER_RIGHT), true);
}

// Without an app or engine the first game counts as completed.
bool PhysxGravity::firstTimeCompleted() const {
    return app() && app()->mGameEngine ? app()->mGameEngine->mFirstGravityCompleted : true;
}

void PhysxGravity::setFirstTimeCompleted() {
    if (app() && app()->mGameEngine) app()->mGameEngine->firstGravityCompleted();
}

b2Body* PhysxGravity::buildBodies(PhysicsWorld& world, const gravity_levels::Level& level,
                                  std::vector<b2Body*>& planets, pf::DisplayObjectPtr targetPicture) {
    for (const gravity_levels::Planet& p : level.planets) {
        b2BodyDef def;
        def.position = toMetres(p.x, p.y);
        BodyTag tag;
        tag.objectID = OBJECT_ID_PLANET;
        // The outer edge of the atmosphere, measured from the planet's centre; pull compares the
        // bird's distance with it.
        tag.gravityBorder = toMetres(p.r + p.a);
        b2Body* body = world.createBody(def, std::move(tag));
        b2CircleShape core;
        core.m_radius = float(toMetres(p.r));
        b2FixtureDef fd;
        fd.shape = &core;
        // As a sensor the core reports the bird's arrival without bouncing it off.
        fd.isSensor = true;
        body->CreateFixture(&fd);
        planets.push_back(body);
    }
    const double half = TARGET_SIZE / 2;
    return shotGameBox(world, level.target.x - half, level.target.y - half, TARGET_SIZE, TARGET_SIZE,
                       shotGameTag(OBJECT_ID_TARGET, std::move(targetPicture)), true,
                       level.target.angle / PhysicsWorld::RAD_TO_DEG);
}

// The force points at the planet and has the size r / (|dx| + |dy|). For r 2 and an offset of (3,
// 4) metres, k is -2 / 35 and the force about (-0.17, -0.23), size 0.29; at the same distance
// along an axis, (5, 0), it is 0.4. Where atmospheres overlap, the pulls add up.
void PhysxGravity::pull(b2Body* bird, const std::vector<b2Body*>& planets) {
    for (b2Body* planet : planets) {
        b2Vec2 d = bird->GetWorldCenter() - planet->GetPosition();
        double len = d.Length();
        BodyTag* tag = PhysicsWorld::tagOf(planet);
        if (!tag || len > tag->gravityBorder) continue;
        double manhattan = std::abs(d.x) + std::abs(d.y);
        if (manhattan <= 0) continue;  // at the very centre the bird is in the core already
        // This relies on the core being the planet's only fixture, since Box2D puts a newly added
        // one at the head of the list.
        double r = planet->GetFixtureList()->GetShape()->m_radius;
        double k = -r / (len * manhattan);
        bird->ApplyForce(b2Vec2(float(d.x * k), float(d.y * k)), bird->GetWorldCenter(), true);
    }
}

void PhysxGravity::placeLevel(const gravity_levels::Level& level) {
    mLevel = level;
    // buildBodies appends to this list, so pointers from the previous level have to go first.
    // Nothing is destroyed here.
    mPlanets.clear();
    graphics.clear();
    for (const gravity_levels::Planet& p : level.planets) {
        graphics.lineStyle(1, p.color);
        graphics.beginFill(p.color);
        graphics.drawCircle(float(p.x), float(p.y), float(p.r));
        graphics.endFill();
        // The fill has ended, so the atmosphere is drawn as a bare ring round the filled core.
        graphics.lineStyle(2, p.color);
        graphics.drawCircle(float(p.x), float(p.y), float(p.r + p.a));
    }
    auto picture = bodyPicture("ImgTarget");
    addChild(picture);
    mTarget = buildBodies(mWorld, level, mPlanets, picture);
}

void PhysxGravity::buildFirstLevel(bool tutorial) {
    placeLevel(tutorial ? mGenerator.tutorialLevel() : mGenerator.firstLevel());
}

int PhysxGravity::buildLevel() {
    int difficulty = gravity_levels::difficulty(progressDone(), progressMarkers());
    placeLevel(mGenerator.createLevel(difficulty));
    return difficulty;
}

void PhysxGravity::afterStep(bool birdPulled) {
    // A force applied after a step takes effect in the next one, so it must be renewed after each
    // step for which the bird is to be pulled.
    if (birdPulled && mBird) pull(mBird, mPlanets);
}

void PhysxGravity::describeLevel(nlohmann::json& out) const {
    nlohmann::json planets = nlohmann::json::array();
    for (const gravity_levels::Planet& p : mLevel.planets)
        planets.push_back({{"x", p.x}, {"y", p.y}, {"r", p.r}, {"atmosphere", p.a}});
    // mLevel keeps its values after a level is cleared, so the flag decides whether its planets
    // are reported.
    out["planets"] = mLevelCreated ? planets : nlohmann::json::array();
}
