#pragma once
// The pointer listeners of a surface written on with the first finger: its
// press and moves on the surface, and the stroke's end however it comes (the
// finger lifted or gone out, on the surface or anywhere on the stage).
#include <array>
#include <functional>

#include "platform/Events.h"

class StrokeListeners {
public:
    // x and y in the surface's own coordinates.
    StrokeListeners(std::function<void(double, double)> press, std::function<void(double, double)> move,
                    std::function<void()> end);

    // Both do nothing when the listeners are already on, or already off.
    void enable(pf::EventDispatcher& surface);
    void disable(pf::EventDispatcher& surface);
    bool enabled() const { return mEnabled; }

private:
    struct Entry {
        pf::EventDispatcher& target;
        const char* type;
        pf::Listener& listener;
    };

    bool mEnabled = false;
    pf::Listener mOnDown, mOnMove, mOnUp, mOnOut, mOnStageUp, mOnStageOut;

    // Each listener with the type it listens to, on the surface or the stage, in the order they are added.
    std::array<Entry, 6> entries(pf::EventDispatcher& surface);
};
