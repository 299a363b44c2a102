#pragma once
// What the managers whose answer is a fraction written on the fraction boards
// share: the positions of the answer's parts, the parts written, and the sign and
// whole-part board they last told their renderer.
#include <string>

#include "games/FractionAnswerParts.h"
#include "games/TaskManagerScaffold.h"

class FractionSlotRenderer;

class FractionAnswerManager : public TaskManagerScaffold, public FractionAnswerParts {
public:
    static constexpr int RESULT_LEFT = 0;
    static constexpr int RESULT_TOP = 1;
    static constexpr int RESULT_BOTTOM = 2;

    // The sign code (11 plus, 12 minus, 13 multiply, 14 divide; a conversion has
    // none and keeps the first) and whether the whole-part board is offered for
    // the hidden slot, as last told to the renderer.
    int mOperatorSign;
    bool mWithLeftInput = true;

protected:
    FractionAnswerManager(unsigned dontRepeatDepth, std::string name, int firstOperatorSign);

    // The renderer these are told to; none when the manager runs headless.
    void linkRenderer(FractionSlotRenderer* renderer) { mSlotRenderer = renderer; }
    void setOperatorSign(int sign);
    void setWithLeftInput(bool on);

private:
    FractionSlotRenderer* mSlotRenderer = nullptr;
};
