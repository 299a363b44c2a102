#pragma once
// Kindergarten addition and subtraction up to 5 and 10.
#include "games/WholeNumberTaskManager.h"
#include "games/kindergarten/KindergartenRenderer.h"

class KindergartenManager : public WholeNumberFamily<KindergartenManager, KindergartenRenderer> {
public:
    // Without a renderer the manager runs headless (tools and tests).
    explicit KindergartenManager(bool withRenderer = true) : WholeNumberFamily("KindergartenManager") {
        if (withRenderer) createRenderer();
    }
    static bool servesMode(int mode);

protected:
    bool drawCase() override;
};
