#pragma once
// Draws the tasks of ThirdGradeFractionsManager: left fraction, operator, right fraction, equals
// sign and result, with the hidden fraction written on the fraction boards.
#include "games/ThreeFractionsRowRenderer.h"

class ThirdGradeFractionsManager;

class ThirdGradeFractionsRenderer : public ThreeFractionsRowRenderer {
public:
    ThirdGradeFractionsManager* mNativeTaskManager;

    explicit ThirdGradeFractionsRenderer(ThirdGradeFractionsManager* manager);

protected:
    const Fraction& leftFraction() const override;
    const Fraction& rightFraction() const override;
    const Fraction& resultFraction() const override;
    int hiddenSlot() const override;
    FractionAnswerParts& answerParts() override;
};
