/*
 * Turns pointer events into press, move and end calls for pointer 0 and drops those of other
 * fingers. The constructor fills six listeners; enable() and disable() walk the same entries()
 * table, so what was added is what gets removed.
 */
#include "utils/StrokeListeners.h"

#include <utility>

#include "platform/Display.h"

StrokeListeners::StrokeListeners(std::function<void(double, double)> press, std::function<void(double, double)> move,
                                 std::function<void()> end) {
    mOnDown.set([press = std::move(press)](pf::Event& e) {
        auto& m = static_cast<pf::MouseEvent&>(e);
        if (m.pointerId == 0) press(m.localX, m.localY);
    });
    mOnMove.set([move = std::move(move)](pf::Event& e) {
        auto& m = static_cast<pf::MouseEvent&>(e);
        if (m.pointerId == 0) move(m.localX, m.localY);
    });
    // No press is remembered here, so end() can come twice for one stroke, or without one; the
    // callback has to bear both.
    auto ended = [end = std::move(end)](pf::Event& e) {
        if (static_cast<pf::MouseEvent&>(e).pointerId == 0) end();
    };
    mOnUp.set(ended);
    mOnOut.set(ended);
    mOnStageUp.set(ended);
    mOnStageOut.set(ended);
}

void StrokeListeners::enable(pf::EventDispatcher& surface) {
    if (mEnabled) return;
    mEnabled = true;
    for (const Entry& e : entries(surface)) e.target.addEventListener(e.type, e.listener);
}

// Needs the surface given to enable(): with another one the listeners would stay on the first
// while mEnabled says off.
void StrokeListeners::disable(pf::EventDispatcher& surface) {
    if (!mEnabled) return;
    mEnabled = false;
    for (const Entry& e : entries(surface)) e.target.removeEventListener(e.type, e.listener);
}

std::array<StrokeListeners::Entry, 6> StrokeListeners::entries(pf::EventDispatcher& surface) {
    auto& stage = pf::Stage::instance();
    return {{{surface, pf::MouseEvent::MOUSE_MOVE, mOnMove},
             {surface, pf::MouseEvent::MOUSE_DOWN, mOnDown},
             {surface, pf::MouseEvent::MOUSE_UP, mOnUp},
             {surface, pf::MouseEvent::MOUSE_OUT, mOnOut},
             {stage, pf::MouseEvent::MOUSE_UP, mOnStageUp},
             {stage, pf::MouseEvent::MOUSE_OUT, mOnStageOut}}};
}
