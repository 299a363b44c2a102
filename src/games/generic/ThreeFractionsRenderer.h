#pragma once
// Draws the tasks of ThreeFractionsManager: left fraction, operator, right fraction, equals
// sign and result, with the hidden fraction written on the fraction boards.
#include "games/ThreeFractionsRowRenderer.h"

class ThreeFractionsManager;

class ThreeFractionsRenderer : public ThreeFractionsRowRenderer {
public:
    ThreeFractionsManager* mNativeTaskManager;

    explicit ThreeFractionsRenderer(ThreeFractionsManager* manager);

protected:
    const Fraction& leftFraction() const override;
    const Fraction& rightFraction() const override;
    const Fraction& resultFraction() const override;
    int hiddenSlot() const override;
    FractionAnswerParts& answerParts() override;
};
