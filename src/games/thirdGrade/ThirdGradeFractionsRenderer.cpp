#include "games/thirdGrade/ThirdGradeFractionsRenderer.h"

#include "games/thirdGrade/ThirdGradeFractionsManager.h"

ThirdGradeFractionsRenderer::ThirdGradeFractionsRenderer(ThirdGradeFractionsManager* manager) : mNativeTaskManager(manager) {
    step1Initialize();
    step2HideTask();
}
