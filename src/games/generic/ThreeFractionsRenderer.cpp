#include "games/generic/ThreeFractionsRenderer.h"

#include "games/generic/ThreeFractionsManager.h"

ThreeFractionsRenderer::ThreeFractionsRenderer(ThreeFractionsManager* manager) : mNativeTaskManager(manager) {
    step1Initialize();
    step2HideTask();
}
