#pragma once
// A centred row of task markers, grey for the tasks to do, green for those done.
#include <array>

#include "platform/Display.h"

class ProgressBar : public pf::Sprite {
public:
    static constexpr int MAX_MARKERS = 30;
    static constexpr float MARKER_GAP = 15;

    ProgressBar(double gameWidth, double gameHeight);

    void initialize(int numOfTasks);
    void questionAnswered();
    bool allTasksCompleted() const { return mProgress == mNumOfTasks; }

    int mProgress = 0;
    int mNumOfTasks = MAX_MARKERS;

    bool markerGreen(int i) const { return mGreen[i]->visible && !mGrey[i]->visible; }

private:
    double mGameWidth;
    std::array<pf::BitmapPtr, MAX_MARKERS> mGreen, mGrey;
};
