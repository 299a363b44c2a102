#pragma once
// The generic two-operand topics: long division, decimal arithmetic, signed
// integers and the chosen-range and table modes. One instance serves them all;
// each task is a op b = r with one hidden slot.
#include "games/WholeNumberTaskManager.h"
#include "games/generic/ThreeNumbersRenderer.h"

class ThreeNumbersManager : public WholeNumberFamily<ThreeNumbersManager, ThreeNumbersRenderer> {
public:
    explicit ThreeNumbersManager(bool withRenderer = true);
    ~ThreeNumbersManager() override;

    // A hidden right operand is drawn in brackets exactly when the written one is negative.
    bool step4ProcessAnswer(const AnswerArray& result) override;

    // The modes this manager has rules for.
    static bool servesMode(int mode);
    // The numbers of the range buttons of the chosen-range modes (215 to 232), from index 0.
    static std::vector<int> rangeNumbers(int mode);

protected:
    // Draws a, b and r of one try by the rules of the mode; false without rules.
    bool drawCase() override;

private:
    void drawSigns();
    void drawDivision(int mode);
    void drawDecimalSum(int mode);
    void drawDecimalProduct(int mode);
    void drawPowerOfTen(bool multiply);
    void drawDecimalQuotient(int mode);
    void drawSigned(int mode);
    void drawUpTo(int mode);
    void drawTable(int mode);
    void drawProducts(int mode);
};
