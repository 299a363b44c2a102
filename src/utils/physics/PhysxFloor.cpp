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
    const double h = height + 60;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(x + width / 2, y + h / 2);
    b2Body* body = mWorld.createBody(def, std::move(tag));
    b2PolygonShape shape;
    shape.SetAsBox(float(toMetres(width / 2)), float(toMetres(h / 2)));
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    if (!sensor) {
        fd.density = 500;
        fd.friction = 1;
        fd.restitution = 0;
    }
    body->CreateFixture(&fd);
    return body;
}

b2Body* PhysxFloor::createStaticBox(double x, double y, double width, double height, BodyTag tag) {
    return box(x, y, width, height, std::move(tag), false);
}

b2Body* PhysxFloor::createStaticCollisionBox(double x, double y, double width, double height, BodyTag tag) {
    return box(x, y, width, height, std::move(tag), true);
}
