#pragma once
// First-grade addition and subtraction: to 10, 18 and 20, tens, doubles, two-digit numbers, adding and subtracting 1 to 10.
#include "games/WholeNumberTaskManager.h"
#include "games/firstGrade/FirstGradeRenderer.h"

class FirstGradeManager : public WholeNumberFamily<FirstGradeManager, FirstGradeRenderer> {
public:
    // Without a renderer the manager runs headless (tools and tests).
    explicit FirstGradeManager(bool withRenderer = true) : WholeNumberFamily("FirstGradeManager") {
        if (withRenderer) createRenderer();
    }
    static bool servesMode(int mode);

protected:
    bool drawCase() override;
};
