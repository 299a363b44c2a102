#pragma once
// What the slings share of the pointer: the bird-in-sling picture armed for a
// press, the stage's move and up followed while the bird is dragged, the grab
// offset that keeps the grabbed point under the finger, and the pointer read
// in the host layer's design units.
#include "platform/Display.h"
#include "platform/Events.h"
#include "utils/physics/PlayHost.h"

class SlingPointer : public PlaySling {
public:
    double mDeltaX = 0, mDeltaY = 0;
    pf::DisplayObjectPtr mBirdInSling;

    // Shown and armed for a grab.
    bool loaded() const { return mBirdInSling->visible && mOnDown.isAttached() && !mDragging; }
    bool dragging() const { return mDragging; }
    virtual void birdClick(double px, double py) = 0;
    virtual void birdMove(double px, double py) = 0;
    virtual void birdRelease() = 0;

protected:
    // layer: the host layer, whose coordinates the handlers get.
    SlingPointer(pf::DisplayObject* layer, const char* pictureName, const char* name);
    void arm();
    // A grab at (px, py): the offset, the stage followed, the press disarmed. False when the bird
    // is not shown.
    bool startDrag(double px, double py);
    // The release: the stage no longer followed. False when no drag ran.
    bool endDrag();
    void stopListening();

private:
    pf::DisplayObject* mLayer;
    bool mDragging = false;
    pf::Listener mOnDown, mOnMove, mOnUp;
    pf::Point toLayer(pf::Event& e) const;
};
