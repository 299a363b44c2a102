/*
 * Creates, finds and removes bird bodies, keeping body, tag and picture in step. Removal has two
 * stages: slot numbers are queued first, and removeQueued frees the bodies later, outside the
 * world step. Because slots are reused, a number kept after its bird has gone may name a different
 * bird.
 */
#include "utils/physics/BirdPool.h"

#include <cmath>

unsigned BirdPool::getNextFreeBirdIndex() const {
    for (size_t i = 0; i < mBirds.size(); ++i)
        if (!mBirds[i]) return unsigned(i);
    return unsigned(mBirds.size());
}

unsigned BirdPool::createBird(pf::DisplayObjectContainer& layer, int objectID, b2Vec2 position, b2Vec2 velocity,
                              double radius, double density, double restitution, double friction) {
    const unsigned slot = getNextFreeBirdIndex();
    BodyTag tag;
    tag.objectID = objectID;
    tag.image = bodyPicture("Bird");
    tag.image->mouseEnabled = false;
    // Where the next sync will put it, so that it never shows at the layer's origin.
    tag.image->x = float(toUnits(position.x));
    tag.image->y = float(toUnits(position.y));
    // The slot has to be in the tag before createBody takes it over; from then on the body alone
    // is enough to find the bird's slot.
    tag.birdIndex = int(slot);
    layer.addChild(tag.image);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    b2Body* body = mWorld.createBody(def, std::move(tag));
    b2CircleShape circle;
    circle.m_radius = float(radius);
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = float(density);
    fd.restitution = float(restitution);
    fd.friction = float(friction);
    body->CreateFixture(&fd);
    body->SetLinearVelocity(velocity);
    // The list has not changed since the slot was chosen, so the append lands at that index: {A,
    // null, C} fills slot 1, {A, B} appends at 2.
    if (slot == mBirds.size())
        mBirds.push_back(body);
    else
        mBirds[slot] = body;
    return slot;
}

b2Body* BirdPool::bird(long slot) const {
    // The signed type lets a tag's default birdIndex of -1 be turned away before the cast to
    // size_t.
    if (slot < 0 || size_t(slot) >= mBirds.size()) return nullptr;
    return mBirds[size_t(slot)];
}

void BirdPool::removeSlot(pf::DisplayObjectContainer& layer, unsigned slot) {
    b2Body* body = mBirds[slot];
    // The slot must hold a body, which both callers check. The picture goes first, since
    // destroyBody frees the tag through which it is found.
    if (BodyTag* tag = PhysicsWorld::tagOf(body); tag && tag->image) layer.removeChild(tag->image);
    mWorld.destroyBody(body);
    mBirds[slot] = nullptr;
}

void BirdPool::removeQueued(pf::DisplayObjectContainer& layer, const std::function<void(unsigned)>& removed) {
    if (mBirdsToRemove.empty()) return;
    std::vector<unsigned> queue;
    // After the swap, a slot queued from within the callback waits for the next call and does not
    // disturb this loop.
    queue.swap(mBirdsToRemove);
    for (unsigned slot : queue) {
        if (slot >= mBirds.size() || !mBirds[slot]) continue;
        removeSlot(layer, slot);
        if (removed) removed(slot);
    }
}

void BirdPool::removeAll(pf::DisplayObjectContainer& layer) {
    // A leftover number would remove whichever new bird took that slot.
    mBirdsToRemove.clear();
    for (unsigned i = 0; i < mBirds.size(); ++i)
        if (mBirds[i]) removeSlot(layer, i);
}

size_t BirdPool::flying() const {
    size_t n = 0;
    for (b2Body* b : mBirds) n += b != nullptr;
    return n;
}

void BirdPool::queueBeyond(double minX, double maxX, double minY) {
    for (unsigned i = 0; i < mBirds.size(); ++i) {
        // Limits are compared with the picture, so they are in layer units and as fresh as the
        // last syncPictures.
        const BodyTag* tag = mBirds[i] ? PhysicsWorld::tagOf(mBirds[i]) : nullptr;
        if (!tag || !tag->image) continue;
        const double x = tag->image->x, y = tag->image->y;
        if (x < minX || x > maxX || y < minY) queueRemoval(i);
    }
}

std::array<unsigned, 2> splitOff(b2Vec2 at, b2Vec2 v, double radius, double positionAngle, double velocityAngle,
                                 const std::function<unsigned(double x, double y, b2Vec2 velocity)>& make) {
    // A bird at rest gives atan2(0, 0) = 0, so its two neighbours are placed around the x axis.
    const double h = std::atan2(v.y, v.x);
    std::array<unsigned, 2> slots{};
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? 1 : -1;
        const double a = h + side * positionAngle, t = side * velocityAngle;
        // A plain rotation, which keeps the speed: (10, 0) turned by 0.1 radians gives about
        // (9.95, 1.00), then (9.95, -1.00) for the other side.
        const b2Vec2 turned(float(v.x * std::cos(t) - v.y * std::sin(t)), float(v.x * std::sin(t) + v.y * std::cos(t)));
        slots[size_t(i)] = make(at.x + 3 * radius * std::cos(a), at.y + 3 * radius * std::sin(a), turned);
    }
    return slots;
}
