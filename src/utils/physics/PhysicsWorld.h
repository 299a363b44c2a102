#pragma once
// One physics world of a game host, in metres, with the tag record every body
// carries and the picture that mirrors it. Box2D keeps only a pointer-sized
// user datum per body (b2Body::SetUserData is missing from the library): the
// world owns the tags and hands their address in the body definition.
#include <functional>
#include <memory>
#include <unordered_map>

#include <box2d/box2d.h>

#include "platform/Display.h"

struct BodyTag {
    int objectID = 0;
    pf::DisplayObjectPtr image;  // moved onto the body after every step, or none
    int birdIndex = -1;          // a bird's slot in its pool
    int targetNummber = 0;       // Brivane: the target (1 to 3) of a sensor
    double gravityBorder = 0;    // gravity shot: a planet's pull radius in metres
    pf::DisplayObjectPtr imageBack;  // trick shot: a bar's back picture
    double oldAngle = 0;
};

// The one fixture of a box body; the defaults are Box2D's.
struct BoxFixture {
    double density = 0, friction = 0.2, restitution = 0;
    double restitutionThreshold = 1.0 * b2_lengthUnitsPerMeter;
    bool sensor = false;
};

class PhysicsWorld {
public:
    static constexpr double WORLD_SCALE = 30;  // design units per metre
    static constexpr double RAD_TO_DEG = 57.29577951308232;

    explicit PhysicsWorld(b2Vec2 gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& world() { return *mWorld; }
    b2Body* createBody(b2BodyDef def, BodyTag tag);
    // A body with one box fixture of half extents in design units.
    b2Body* createBox(b2BodyDef def, BodyTag tag, double halfWidth, double halfHeight, const BoxFixture& fixture);
    // Destroys the body (and the joints on it) with its tag. Never inside a step.
    void destroyBody(b2Body* body);
    static BodyTag* tagOf(const b2Body* body);
    static BodyTag* tagOf(const b2Fixture* fixture) { return tagOf(fixture->GetBody()); }

    // One step with 8 velocity and 3 position iterations, then the forces cleared.
    void step(double seconds);
    // Every tagged picture to its body: position x 30, angle in degrees.
    void syncPictures();
    void setContactListener(b2ContactListener* listener) { mWorld->SetContactListener(listener); }
    size_t bodyCount() const { return mTags.size(); }

private:
    std::unique_ptr<b2World> mWorld;
    std::unordered_map<const b2Body*, std::unique_ptr<BodyTag>> mTags;
};

// The tags of a contact's two bodies, and a test for a pair in either order.
struct ContactTags {
    BodyTag* a = nullptr;
    BodyTag* b = nullptr;
    ContactTags() = default;
    explicit ContactTags(b2Contact* contact);
    bool valid() const { return a && b; }
    // When one body has the id `first`: that one and the other, else null.
    std::pair<BodyTag*, BodyTag*> with(int first) const;
};

// Design units and metres.
inline double toMetres(double units) { return units / PhysicsWorld::WORLD_SCALE; }
inline double toUnits(double metres) { return metres * PhysicsWorld::WORLD_SCALE; }
inline b2Vec2 toMetres(double x, double y) { return b2Vec2(float(toMetres(x)), float(toMetres(y))); }

// A picture centred on its origin, smoothed: the look of every body's image.
pf::DisplayObjectPtr bodyPicture(const char* name, double offsetY = 0);
