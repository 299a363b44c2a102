/*
 * Makes the static ground and the base sensor through one shared helper, which differs only in the
 * fixture it chooses. Neither body moves, and the sensor reports overlaps without stopping
 * anything.
 */
#include "utils/physics/PhysxFloor.h"

#include "Main.h"
#include "utils/physics/Physx.h"

PhysxFloor::PhysxFloor(PhysicsWorld& world, Main* app, Physx* physx) : mWorld(world), mApp(app), mPhysx(physx) {}

void PhysxFloor::create() {
    BodyTag tag;
    tag.objectID = Physx::OBJECT_ID_FLOOR;
    createStaticBox(-10000, Main::GAME_HEIGHT - Physx::FLOOR_HEIGHT, 20000, Physx::FLOOR_HEIGHT, tag);
    createBase();
}

void PhysxFloor::createBase() {
    BodyTag tag;
    tag.objectID = Physx::OBJECT_ID_BASE;
    createStaticCollisionBox(122, 632, 52, 84, tag);
}

b2Body* PhysxFloor::box(double x, double y, double width, double height, BodyTag tag, bool sensor) {
    if (tag.image && mPhysx) mPhysx->addChild(tag.image);
    // The extra 60 goes below the given top edge, because the centre is taken from the enlarged
    // height. The floor at y 780 with height 20 becomes 80 tall, centred at 820; the base spans
    // 632 to 776.
    const double h = height + 60;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(x + width / 2, y + h / 2);
    BoxFixture fixture{.sensor = true};
    if (!sensor) fixture = {.density = 500, .friction = 1, .restitution = 0};
    return mWorld.createBox(def, std::move(tag), width / 2, h / 2, fixture);
}

b2Body* PhysxFloor::createStaticBox(double x, double y, double width, double height, BodyTag tag) {
    return box(x, y, width, height, std::move(tag), false);
}

b2Body* PhysxFloor::createStaticCollisionBox(double x, double y, double width, double height, BodyTag tag) {
    return box(x, y, width, height, std::move(tag), true);
}
