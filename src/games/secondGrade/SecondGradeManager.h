#pragma once
// Second-grade tasks: addition and subtraction to 20, 100 and 1000 with tens and hundreds, times tables and division facts.
#include "games/WholeNumberTaskManager.h"
#include "games/secondGrade/SecondGradeRenderer.h"

class SecondGradeManager : public WholeNumberFamily<SecondGradeManager, SecondGradeRenderer> {
public:
    // Without a renderer the manager runs headless (tools and tests).
    explicit SecondGradeManager(bool withRenderer = true) : WholeNumberFamily("SecondGradeManager") {
        if (withRenderer) createRenderer();
    }
    static bool servesMode(int mode);

protected:
    bool drawCase() override;
};
