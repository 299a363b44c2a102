#pragma once
// What the slings share of the pointer: the bird-in-sling picture armed for a
// press, the stage's move and up followed while the bird is dragged, the grab
// offset that keeps the grabbed point under the finger, the pointer read in
// the host layer's design units, and the nine aiming dots shown while dragging.
#include <array>

#include "platform/Display.h"
#include "platform/Events.h"
#include "utils/physics/PlayHost.h"
#include "utils/physics/ShotSling.h"

class BirdPool;

class SlingPointer : public PlaySling {
public:
    double mDeltaX = 0, mDeltaY = 0;
    pf::DisplayObjectPtr mBirdInSling;
    // Made by each sling in its own look, on its own layer.
    std::array<pf::DisplayObjectPtr, shot_sling::NUM_DOTS> mDots;

    // Shown and armed for a grab.
    bool loaded() const { return mBirdInSling->visible && mOnDown.isAttached() && !mDragging; }
    bool dragging() const { return mDragging; }
    virtual void birdClick(double px, double py) = 0;
    virtual void birdMove(double px, double py) = 0;
    virtual void birdRelease() = 0;
    void hideDots();

protected:
    // layer: the host layer, whose coordinates the handlers get.
    SlingPointer(pf::DisplayObject* layer, const char* pictureName, const char* name);
    void arm();
    // A grab at (px, py): the offset, the stage followed, the press disarmed. False, and nothing
    // done, unless the bird is loaded.
    bool startDrag(double px, double py);
    // The release: the stage no longer followed. False when no drag ran.
    bool endDrag();
    void stopListening();
    // The hidden bird back at (x, y).
    void parkBird(double x, double y);
    // Dot k's top-left corner at `at[k]`, shown.
    void showDots(const std::array<SlingPoint, shot_sling::NUM_DOTS>& at);

private:
    pf::DisplayObject* mLayer;
    bool mDragging = false;
    pf::Listener mOnDown, mOnMove, mOnUp;
    pf::Point toLayer(pf::Event& e) const;
};

// What the scenario runner reads of a sling with rings: its centre and rings, whether it is
// loaded and where the bird in it is.
nlohmann::json ringSlingState(const SlingPointer& s, double x, double y, double minR, double maxR);
// What it reads of the Zelkor and Brivane slings: the bird waiting or held, the birds flying (design
// units), the sling's centre and the bird's place.
nlohmann::json slingBirdsState(const SlingPointer& s, double x, double y, const BirdPool& pool);
