#pragma once
// Debug overlay: frames counted over the last second and the process's memory.
#include <memory>
#include <string>

#include "platform/Display.h"
#include "platform/Events.h"

class MyStats : public pf::Sprite {
public:
    MyStats();
    void updateCoordinates(double x, double y);
    // One frame of the refresh at the given time in milliseconds.
    void onFrame(unsigned timeMs);

    std::shared_ptr<pf::TextField> statsText;
    unsigned fps = 0;
    unsigned timerPrev = 0;
    unsigned timer = 0;
    double mem = 0;
    double memMax = 0;

    // Numbers in their shortest decimal form (58.0 shows as 58).
    static std::string formatNumber(double v);

private:
    pf::Listener mOnAdded, mOnFrame;
};
