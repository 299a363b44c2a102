#pragma once
#include <memory>

#include "games/ITaskRenderer.h"
#include "platform/Display.h"
#include "utils/Fraction.h"

class GameView;
class Main;
class Operand;

// The practice screen, the digit displays and the fraction bars of every
// fraction renderer, and the measures of their rows.
class FractionRendererBase : public ITaskRenderer {
public:
    // The displays of a fraction: whole part, numerator, bar, denominator.
    struct FractionGroup {
        std::shared_ptr<Operand> left, top, bottom;
        pf::BitmapPtr separator;
    };

    double TASK_POSITION_LEFT = 0;
    double TASK_POSITION_TOP = 0;

    FractionRendererBase();
    ~FractionRendererBase() override;

    void step6OnBoardPaint(double) override {}
    void step7PositionShiftableObjects() override {}

    // The practice screen the renderers draw on: the root's, or one set for tests.
    static GameView* practiceScreen();
    static void setPracticeScreenForTests(GameView* view);

    // Layout measures, design units.
    static constexpr double mGap = 15;
    static constexpr double mHalfGap = 7;
    static constexpr double mDefaultSeparatorWidth = 103;
    static constexpr double mFracInputButtonSize = 103;
    static constexpr double mOperandHeightDefault = 131;
    double operandHeight() const { return mOperandHeight; }

protected:
    Main* mApp;
    GameView* mGameView;
    double mOperandHeight = mOperandHeightDefault;

    // The drawn width and height of a display (design units); tests measure with fixed glyphs.
    virtual double w(const Operand& display) const;
    virtual double h(const Operand& display) const;
    // The hidden slot's display: at x 0 on the row y, emptied and hidden.
    static void emptySlot(Operand& slot, double y);
    // Draws an answer array into a display (a lone question mark when nothing was read).
    static void drawAnswer(Operand& display, const AnswerArray& result, bool showInRed, bool showInGreen);
    // A wrong answer taken off its display.
    static void hideAnswer(Operand& display);

    std::shared_ptr<Operand> makeOperand();
    pf::BitmapPtr makeSeparator();
    // Inserts a display into the practice screen at child position 1.
    void insert(const pf::DisplayObjectPtr& display);

    FractionGroup makeGroup();
    // A new group whose displays are also kept under the names its renderer gives them.
    FractionGroup makeGroup(std::shared_ptr<Operand>& left, std::shared_ptr<Operand>& top,
                            std::shared_ptr<Operand>& bottom, pf::BitmapPtr& separator);
    // Inserts a group's displays in the order whole part, numerator, bar, denominator.
    void insertGroup(const FractionGroup& g);
    static void setGroupVisible(const FractionGroup& g, bool visible);
    // A shown fraction from x on the row at y0; returns x after it (its bar plus a gap).
    // The whole part is drawn always but placed and shown only when it is not 0.
    double layoutShownGroup(FractionGroup& g, const Fraction& f, double x, double y0);
    static void showShownGroup(const FractionGroup& g, const Fraction& f);
    // 131, times the rendering scale when that is not 1.
    void updateOperandHeight();
};
