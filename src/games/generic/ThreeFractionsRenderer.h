#pragma once
// Draws the tasks of ThreeFractionsManager: left fraction, operator, right fraction, equals
// sign and result, with the hidden fraction written on the fraction boards.
#include "games/ThreeFractionsRowRenderer.h"

class ThreeFractionsManager;

class ThreeFractionsRenderer : public ManagedThreeFractionsRenderer<ThreeFractionsManager> {
public:
    using ManagedThreeFractionsRenderer::ManagedThreeFractionsRenderer;
};
