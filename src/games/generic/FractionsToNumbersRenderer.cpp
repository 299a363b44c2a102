#include "games/generic/FractionsToNumbersRenderer.h"

#include "games/generic/FractionsToNumbersManager.h"

FractionsToNumbersRenderer::FractionsToNumbersRenderer(FractionsToNumbersManager* manager) : mNativeTaskManager(manager) {
    step1Initialize();
    step2HideTask();
}
