/*
 * Ties each Box2D body to a tag that this class owns. createBody stores the tag's address in the
 * body, tagOf reads it back and destroyBody drops both, so bodies must be made and destroyed here
 * for the two to match. After a step, syncPictures carries the new positions over to the pictures.
 */
#include "utils/physics/PhysicsWorld.h"

#include "utils/AssetFactory.h"
#include "utils/BitmapSprite.h"

PhysicsWorld::PhysicsWorld(b2Vec2 gravity) : mWorld(std::make_unique<b2World>(gravity)) {
    mWorld->SetAllowSleeping(true);
}

PhysicsWorld::~PhysicsWorld() {
    mWorld->SetContactListener(nullptr);
    // Ends the bodies before the tag map, which is destroyed only after this destructor's own
    // code.
    mWorld.reset();
}

b2Body* PhysicsWorld::createBody(b2BodyDef def, BodyTag tag) {
    // On the heap the tag keeps its address when ownership moves into the map, so the pointer in
    // the body stays valid.
    auto owned = std::make_unique<BodyTag>(std::move(tag));
    def.userData.pointer = reinterpret_cast<uintptr_t>(owned.get());
    b2Body* body = mWorld->CreateBody(&def);
    mTags[body] = std::move(owned);
    return body;
}

b2Body* PhysicsWorld::createBox(b2BodyDef def, BodyTag tag, double halfWidth, double halfHeight,
                                const BoxFixture& fixture) {
    b2Body* body = createBody(def, std::move(tag));
    b2PolygonShape box;
    // SetAsBox takes half extents in metres: 27 units become 0.9.
    box.SetAsBox(float(toMetres(halfWidth)), float(toMetres(halfHeight)));
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = float(fixture.density);
    fd.friction = float(fixture.friction);
    fd.restitution = float(fixture.restitution);
    fd.restitutionThreshold = float(fixture.restitutionThreshold);
    fd.isSensor = fixture.sensor;
    body->CreateFixture(&fd);
    return body;
}

void PhysicsWorld::destroyBody(b2Body* body) {
    if (!body) return;
    mWorld->DestroyBody(body);
    // The tag goes last, because DestroyBody can report ended contacts to a listener that reads
    // it. The body pointer serves only as a key here.
    mTags.erase(body);
}

BodyTag* PhysicsWorld::tagOf(const b2Body* body) {
    return body ? reinterpret_cast<BodyTag*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

void PhysicsWorld::step(double seconds) {
    mWorld->Step(float(seconds), 8, 3);
    mWorld->ClearForces();
}

void PhysicsWorld::syncPictures() {
    for (b2Body* b = mWorld->GetBodyList(); b; b = b->GetNext()) {
        BodyTag* tag = tagOf(b);
        if (!tag || !tag->image) continue;
        const b2Vec2 p = b->GetPosition();
        tag->image->x = float(toUnits(p.x));
        tag->image->y = float(toUnits(p.y));
        tag->image->rotation = float(b->GetAngle() * RAD_TO_DEG);
    }
}

ContactTags::ContactTags(b2Contact* contact)
    : a(PhysicsWorld::tagOf(contact->GetFixtureA())), b(PhysicsWorld::tagOf(contact->GetFixtureB())) {}

std::pair<BodyTag*, BodyTag*> ContactTags::with(int first) const {
    if (!valid()) return {nullptr, nullptr};
    // If both bodies carry the id, the order of the contact stands.
    if (a->objectID == first) return {a, b};
    if (b->objectID == first) return {b, a};
    return {nullptr, nullptr};
}

pf::DisplayObjectPtr bodyPicture(const char* name, double offsetY) {
    return std::make_shared<BitmapSprite>(AssetFactory::getImage(name), true, offsetY, true);
}
