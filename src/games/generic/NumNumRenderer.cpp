#include "games/generic/NumNumRenderer.h"

#include "Main.h"
#include "games/generic/NumNumManager.h"
#include "renderer/Operand.h"

NumNumRenderer::NumNumRenderer(NumNumManager* taskManager) : mNativeTaskManager(taskManager) {
    step1Initialize();
    step2HideTask();
}

NumNumRenderer::~NumNumRenderer() = default;

double NumNumRenderer::w(const Operand& display) const { return display.width(); }
double NumNumRenderer::h(const Operand& display) const { return display.height(); }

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
    mOperand1->x = float((Main::GAME_WIDTH - w(*mOperand1)) / 2);
    mOperand1->y = float(ROW_TOP);
    mResult->x = 0;
    mResult->y = float(ROW_TOP + h(*mOperand1) + ANSWER_GAP);
    mResult->clear();
    mResult->visible = false;
}

void NumNumRenderer::step5ShowTask() { mOperand1->visible = mResult->visible = true; }

void NumNumRenderer::step8SetAnswerValue(const AnswerArray& result, bool showInRed, bool showInGreen) {
    auto at = [&](size_t i) { return i < result.size() ? result[i] : -1; };
    const int first = at(1) == -1 ? Answer::NOT_RECOGNISED : at(1);
    mResult->setValue(first, at(2), at(3), at(4), at(5), at(6), showInRed, showInGreen, at(7), at(8));
}

void NumNumRenderer::step9SetFinalPositionAndShowAnswer() {
    // Centred on the canvas, not on the number above it.
    mResult->x = float((Main::GAME_WIDTH - w(*mResult)) / 2);
    mResult->visible = true;
}

void NumNumRenderer::step10HideIncorrectAnswer() {
    mResult->clear();
    mResult->visible = false;
}
