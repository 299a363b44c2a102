#pragma once
// Fourth-grade multiplication: facts to 10 and 12, one digit by two to four digits, two digits by two, numbers ending in zeros.
#include "games/WholeNumberTaskManager.h"
#include "games/fourthGrade/FourthGradeRenderer.h"

class FourthGradeManager : public WholeNumberFamily<FourthGradeManager, FourthGradeRenderer> {
public:
    // Without a renderer the manager runs headless (tools and tests).
    explicit FourthGradeManager(bool withRenderer = true) : WholeNumberFamily("FourthGradeManager") {
        if (withRenderer) createRenderer();
    }
    static bool servesMode(int mode);

protected:
    bool drawCase() override;
};
