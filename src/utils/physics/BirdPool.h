#pragma once
// The birds in flight of a sling game: a list of bodies in which a new bird
// takes the lowest empty slot or is appended (the list never shrinks), and the
// queue of slots to remove, which the host empties at the start of its next
// frame (contacts are reported inside the world step, when no body may go).
#include <array>
#include <functional>
#include <vector>

#include "utils/physics/PhysicsWorld.h"

class BirdPool {
public:
    explicit BirdPool(PhysicsWorld& world) : mWorld(world) {}

    std::vector<b2Body*> mBirds;
    std::vector<unsigned> mBirdsToRemove;

    // 0 for an empty pool, else the first empty slot, else the pool's length.
    unsigned getNextFreeBirdIndex() const;
    // A dynamic bird body at (x, y) metres with one circle fixture, its picture added on top
    // of `layer`; returns its slot.
    unsigned createBird(pf::DisplayObjectContainer& layer, int objectID, b2Vec2 position, b2Vec2 velocity,
                        double radius, double density, double restitution, double friction);
    // The bird in a slot, or none (also for a slot beyond the pool).
    b2Body* bird(long slot) const;
    void queueRemoval(unsigned slot) { mBirdsToRemove.push_back(slot); }
    // Queues every bird whose picture is left of minX, right of maxX or above minY.
    void queueBeyond(double minX, double maxX, double minY);
    // Removes every queued bird once (slots already empty are skipped), in queue order, telling
    // `removed` each slot it emptied; the queue is empty afterwards.
    void removeQueued(pf::DisplayObjectContainer& layer, const std::function<void(unsigned)>& removed = {});
    // Removes every bird and empties the queue.
    void removeAll(pf::DisplayObjectContainer& layer);
    size_t flying() const;

private:
    PhysicsWorld& mWorld;
    void removeSlot(pf::DisplayObjectContainer& layer, unsigned slot);
};

// The two birds a split adds beside a bird at `at` (metres) flying at `v`: each three radii
// away, turned from its heading by +positionAngle then -positionAngle, and flying turned by
// +velocityAngle then -velocityAngle. `make` creates one and returns its slot; the two slots.
std::array<unsigned, 2> splitOff(b2Vec2 at, b2Vec2 v, double radius, double positionAngle, double velocityAngle,
                                 const std::function<unsigned(double x, double y, b2Vec2 velocity)>& make);
