#include "games/thirdGrade/ThirdGradeSimpleFractionsRenderer.h"

#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"

ThirdGradeSimpleFractionsRenderer::ThirdGradeSimpleFractionsRenderer(ThirdGradeSimpleFractionsManager* manager) : mNativeTaskManager(manager) {
    step1Initialize();
    step2HideTask();
}
