#include "games/generic/FractionsWholeNumbersRenderer.h"

#include "games/generic/FractionsWholeNumbersManager.h"

FractionsWholeNumbersRenderer::FractionsWholeNumbersRenderer(FractionsWholeNumbersManager* manager) : mNativeTaskManager(manager) {
    step1Initialize();
    step2HideTask();
}
