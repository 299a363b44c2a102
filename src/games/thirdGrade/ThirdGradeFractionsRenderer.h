#pragma once
// Draws the tasks of ThirdGradeFractionsManager: left fraction, operator, right fraction, equals
// sign and the result, which is always the fraction written on the fraction boards.
#include "games/ThreeFractionsRowRenderer.h"

class ThirdGradeFractionsManager;

class ThirdGradeFractionsRenderer : public ManagedThreeFractionsRenderer<ThirdGradeFractionsManager> {
public:
    using ManagedThreeFractionsRenderer::ManagedThreeFractionsRenderer;
};
