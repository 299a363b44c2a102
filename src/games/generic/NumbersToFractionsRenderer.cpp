#include "games/generic/NumbersToFractionsRenderer.h"

#include "games/generic/NumbersToFractionsManager.h"

NumbersToFractionsRenderer::NumbersToFractionsRenderer(NumbersToFractionsManager* manager) : mNativeTaskManager(manager) {
    step1Initialize();
    step2HideTask();
}
