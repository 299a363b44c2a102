/*
 * Shows one number with an answer field under it. step4 sets the number first, because its
 * measured width and height decide both its own centring and where the empty answer field starts.
 * step8 then draws what was written and step9 centres that by its new width, so step9 belongs
 * after step8.
 */
#include "games/generic/NumNumRenderer.h"

#include "Main.h"
#include "games/generic/NumNumManager.h"
#include "renderer/Operand.h"

NumNumRenderer::NumNumRenderer(NumNumManager* taskManager) : mNativeTaskManager(taskManager) {
    step1Initialize();
    step2HideTask();
}

NumNumRenderer::~NumNumRenderer() = default;

void NumNumRenderer::step1Initialize() {
    mOperand1 = makeOperand();
    mResult = makeOperand();
    insert(mOperand1);
    insert(mResult);
}

void NumNumRenderer::step2HideTask() { mOperand1->visible = mResult->visible = false; }

void NumNumRenderer::step4PrepareConfiguredTaskForDisplay() {
    TASK_POSITION_TOP = ROW_TOP;
    mOperand1->setFloatValue(mNativeTaskManager->mNumOperand1);
    // The width depends on the digits just set, so it is measured again for each task.
    mOperand1->x = float((Main::GAME_WIDTH - w(*mOperand1)) / 2);
    mOperand1->y = float(ROW_TOP);
    emptySlot(*mResult, ROW_TOP + h(*mOperand1) + ANSWER_GAP);
}

void NumNumRenderer::step5ShowTask() { mOperand1->visible = mResult->visible = true; }

void NumNumRenderer::step8SetAnswerValue(const AnswerArray& result, bool showInRed, bool showInGreen) {
    drawAnswer(*mResult, result, showInRed, showInGreen);
}

void NumNumRenderer::step9SetFinalPositionAndShowAnswer() {
    // Centred on the canvas, not on the number above it.
    mResult->x = float((Main::GAME_WIDTH - w(*mResult)) / 2);
    mResult->visible = true;
}

void NumNumRenderer::step10HideIncorrectAnswer() { hideAnswer(*mResult); }
