#pragma once
// Third-grade tasks: addition and subtraction to five digits, missing operands, tables, multiplying and dividing by a factor, numbers ending in zeros, decimals.
#include "games/WholeNumberTaskManager.h"
#include "games/thirdGrade/ThirdGradeRenderer.h"

class ThirdGradeManager : public WholeNumberFamily<ThirdGradeManager, ThirdGradeRenderer> {
public:
    // Without a renderer the manager runs headless (tools and tests).
    explicit ThirdGradeManager(bool withRenderer = true) : WholeNumberFamily("ThirdGradeManager") {
        if (withRenderer) createRenderer();
    }
    static bool servesMode(int mode);

protected:
    bool drawCase() override;
};
