/*
 * Turns a held place in the ring into a launch velocity and a row of aiming dots, and keeps the
 * sling's pictures in step with it. The bird is parked by setupSling(), armed by reloadBird(),
 * shown with its dots by holdBird() during a pull and parked again by birdLaunched().
 */
#include "utils/physics/RingSling.h"

#include "AppSettings.h"
#include "utils/AssetFactory.h"
#include "views/GameView.h"

RingSling::RingSling(PhysicsWorld& world, pf::DisplayObjectContainer* layer, GameView* view, const char* birdName)
    : SlingPointer(layer, "BirdInSling", birdName), mWorld(world), mView(view) {
    mImgSling = AssetFactory::getImage("ImgSlingNew");
    AppSettings::updateColor(mImgSling, AppSettings::DESIGN_NEW_SLING_COLOR);
    mImgSling->smoothing = true;
    mImgSling->mouseEnabled = false;
    mImgSling->x = float((1280 - mImgSling->width()) / 2);
    mImgSling->y = 645;
    if (layer) layer->addChild(mImgSling);
    for (auto& dot : mDots) {
        auto img = AssetFactory::getImage("BirdTrjectory2");
        img->smoothing = true;
        dot = img;
        dot->visible = false;
        dot->mouseEnabled = false;
        if (layer) layer->addChild(dot);
    }
}

void RingSling::setupSling() {
    mBirdInSlingStartX = mSlingX;
    // The bird waits at the bottom of the inner ring: 625 + 30 = 655.
    mBirdInSlingStartY = mSlingY + mSlingMinR;
    parkBird(mBirdInSlingStartX, mBirdInSlingStartY);
    if (mView) mView->addChild(mBirdInSling);
}

void RingSling::reloadBird() {
    mBirdInSling->visible = true;
    arm();
}

void RingSling::showSling() { mImgSling->visible = true; }
void RingSling::hideSling() { mImgSling->visible = false; }

void RingSling::deactivateSling() {
    stopListening();
    parkBird(mBirdInSlingStartX, mBirdInSlingStartY);
    hideDots();
}

pf::Point RingSling::ringPosition(double x, double y) const {
    const SlingPoint at = shot_sling::clampToRing(mSlingX, mSlingY, mSlingMinR, mSlingR, x, y, 0);
    return {float(at.x), float(at.y)};
}

b2Vec2 RingSling::launchVelocity(pf::Point at) const {
    // The negative factor sends the bird against the pull: held at (640, 725), 100 below the
    // centre, it gets (0, -10), which is straight up because y grows downwards.
    return b2Vec2(float(mSlingVelocity * (at.x - mSlingX)), float(mSlingVelocity * (at.y - mSlingY)));
}

std::array<SlingPoint, shot_sling::NUM_DOTS> RingSling::dotPositions(pf::Point at) const {
    const b2Vec2 v = launchVelocity(at);
    // The dots start at the sling centre, not at the held place, which affects just their
    // velocity.
    return shot_sling::flightDots(mSlingX, mSlingY, v.x, v.y, mWorld.world().GetGravity().y, mTimeStep, 8, 8,
                                  mDotHalfWidth, mDotHalfHeight);
}

pf::Point RingSling::dotPosition(int k, pf::Point at) const {
    const SlingPoint d = dotPositions(at)[size_t(k)];
    return {float(d.x), float(d.y)};
}

void RingSling::holdBird(pf::Point at) {
    mBirdInSling->x = at.x;
    mBirdInSling->y = at.y;
    showDots(dotPositions(at));
}

void RingSling::birdLaunched() {
    parkBird(mBirdInSlingStartX, mBirdInSlingStartY);
    hideDots();
}
