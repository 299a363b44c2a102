/*
 * Carries the press, move and release of a drag from the platform's events to the handlers a
 * concrete sling supplies. The states follow from the picture's visibility, the attached press
 * listener and mDragging: arm makes a visible bird loaded, startDrag swaps the press listener for
 * two on the stage, and endDrag removes those. A sling must arm again before the next grab,
 * because the release does not restore the press listener. Two free functions report this state as
 * JSON.
 */
#include "utils/physics/SlingPointer.h"

#include "utils/AssetFactory.h"
#include "utils/BitmapSprite.h"
#include "utils/physics/BirdPool.h"

SlingPointer::SlingPointer(pf::DisplayObject* layer, const char* pictureName, const char* name) : mLayer(layer) {
    mBirdInSling = std::make_shared<BitmapSprite>(AssetFactory::getImage(pictureName), true);
    mBirdInSling->name = name;
    mBirdInSling->visible = false;
    mOnDown.set([this](pf::Event& e) {
        pf::Point p = toLayer(e);
        birdClick(p.x, p.y);
    });
    mOnMove.set([this](pf::Event& e) {
        pf::Point p = toLayer(e);
        birdMove(p.x, p.y);
    });
    mOnUp.set([this](pf::Event&) { birdRelease(); });
}

pf::Point SlingPointer::toLayer(pf::Event& e) const {
    auto& m = static_cast<pf::MouseEvent&>(e);
    // Stage coordinates are converted so that the pointer and the bird's x and y share one system;
    // without a layer they are used as they come.
    return mLayer ? mLayer->globalToLocal({m.stageX, m.stageY}) : pf::Point{m.stageX, m.stageY};
}

void SlingPointer::arm() { mBirdInSling->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDown); }

bool SlingPointer::startDrag(double px, double py) {
    if (!loaded()) return false;
    // With the bird at (150, 650) and a press at (145, 655) the offset is (5, -5), so a later
    // pointer at (100, 660) means a bird at (105, 655).
    mDeltaX = mBirdInSling->x - px;
    mDeltaY = mBirdInSling->y - py;
    mDragging = true;
    // Listening on the stage keeps the drag alive when the pointer leaves the small picture, and
    // catches a release anywhere on it.
    pf::Stage::instance().addEventListener(pf::MouseEvent::MOUSE_MOVE, mOnMove);
    pf::Stage::instance().addEventListener(pf::MouseEvent::MOUSE_UP, mOnUp);
    mBirdInSling->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDown);
    return true;
}

bool SlingPointer::endDrag() {
    // Makes a repeated call harmless, which stopListening relies on when no drag is running.
    if (!mDragging) return false;
    pf::Stage::instance().removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnMove);
    pf::Stage::instance().removeEventListener(pf::MouseEvent::MOUSE_UP, mOnUp);
    mDragging = false;
    return true;
}

void SlingPointer::stopListening() {
    mBirdInSling->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDown);
    endDrag();
}

void SlingPointer::parkBird(double x, double y) {
    mBirdInSling->visible = false;
    mBirdInSling->x = float(x);
    mBirdInSling->y = float(y);
}

void SlingPointer::hideDots() {
    for (auto& dot : mDots) dot->visible = false;
}

void SlingPointer::showDots(const std::array<SlingPoint, shot_sling::NUM_DOTS>& at) {
    for (int k = 0; k < shot_sling::NUM_DOTS; ++k) {
        mDots[k]->x = float(at[k].x);
        mDots[k]->y = float(at[k].y);
        mDots[k]->visible = true;
    }
}

nlohmann::json ringSlingState(const SlingPointer& s, double x, double y, double minR, double maxR) {
    return {{"x", x},           {"y", y},
            {"minR", minR},     {"maxR", maxR},
            {"loaded", s.loaded()}, {"birdX", s.mBirdInSling->x},
            {"birdY", s.mBirdInSling->y}};
}

nlohmann::json slingBirdsState(const SlingPointer& s, double x, double y, const BirdPool& pool) {
    nlohmann::json birds = nlohmann::json::array();
    // Emptied pool slots are null and are skipped, so positions in this list are not pool indices.
    for (b2Body* b : pool.mBirds)
        if (b) birds.push_back({toUnits(b->GetPosition().x), toUnits(b->GetPosition().y)});
    // A held bird is no longer loaded, so dragging is tested as well to keep it counted.
    return {{"birdsInSling", s.loaded() || s.dragging() ? 1 : 0},
            {"birdsFlying", birds},
            {"sling", {x, y}},
            {"bird", {s.mBirdInSling->x, s.mBirdInSling->y}}};
}
