/*
 * Supplies fraction renderers with their displays, the view they draw on and the geometry of a
 * shown fraction. A renderer makes a group, inserts it, lays it out with layoutShownGroup and then
 * shows it with showShownGroup. Without a view the displays can still be made and measured, but
 * inserting them does nothing.
 */
#include "games/FractionRendererBase.h"

#include <algorithm>

#include "AppSettings.h"
#include "Main.h"
#include "renderer/Operand.h"
#include "utils/AssetFactory.h"
#include "views/GameView.h"

namespace {
GameView* gTestPracticeScreen = nullptr;
}

// A view set for tests wins over the application's own; with neither, the result is null.
GameView* FractionRendererBase::practiceScreen() {
    if (gTestPracticeScreen) return gTestPracticeScreen;
    return AppSettings::mApp ? AppSettings::mApp->mGameView.get() : nullptr;
}

void FractionRendererBase::setPracticeScreenForTests(GameView* view) { gTestPracticeScreen = view; }

// The view is looked up once, here, so a test view set later reaches only renderers built after
// it.
FractionRendererBase::FractionRendererBase() : mApp(AppSettings::mApp), mGameView(practiceScreen()) {}

FractionRendererBase::~FractionRendererBase() = default;

double FractionRendererBase::w(const Operand& display) const { return display.width(); }
double FractionRendererBase::h(const Operand& display) const { return display.height(); }

void FractionRendererBase::emptySlot(Operand& slot, double y) {
    slot.x = 0;
    slot.y = float(y);
    slot.clear();
    slot.visible = false;
}

void FractionRendererBase::drawAnswer(Operand& display, const AnswerArray& result, bool showInRed, bool showInGreen) {
    // Places past the end of the array read as -1, so a short answer needs no padding. Reading
    // starts at index 1; index 0 is not drawn.
    auto at = [&](size_t i) { return i < result.size() ? result[i] : -1; };
    const int first = at(1) == -1 ? Answer::NOT_RECOGNISED : at(1);
    display.setValue(first, at(2), at(3), at(4), at(5), at(6), showInRed, showInGreen, at(7), at(8));
}

void FractionRendererBase::hideAnswer(Operand& display) {
    display.clear();
    display.visible = false;
}

std::shared_ptr<Operand> FractionRendererBase::makeOperand() { return std::make_shared<Operand>(mApp); }

pf::BitmapPtr FractionRendererBase::makeSeparator() {
    auto bar = AssetFactory::ImgFractionSeparator();
    bar->smoothing = true;
    return bar;
}

void FractionRendererBase::insert(const pf::DisplayObjectPtr& display) {
    if (mGameView) mGameView->addChildAt(display, 1);
}

FractionRendererBase::FractionGroup FractionRendererBase::makeGroup() {
    return {makeOperand(), makeOperand(), makeOperand(), makeSeparator()};
}

FractionRendererBase::FractionGroup FractionRendererBase::makeGroup(std::shared_ptr<Operand>& left,
                                                                    std::shared_ptr<Operand>& top,
                                                                    std::shared_ptr<Operand>& bottom,
                                                                    pf::BitmapPtr& separator) {
    FractionGroup g = makeGroup();
    left = g.left, top = g.top, bottom = g.bottom, separator = g.separator;
    return g;
}

void FractionRendererBase::insertGroup(const FractionGroup& g) {
    insert(g.left);
    insert(g.top);
    insert(g.separator);
    insert(g.bottom);
}

void FractionRendererBase::setGroupVisible(const FractionGroup& g, bool visible) {
    g.left->visible = g.top->visible = g.separator->visible = g.bottom->visible = visible;
}

// The digits' widths set the bar's width, so the values must be set first. A numerator 50 wide
// over a denominator 80 wide gives a bar of 80, with the numerator moved in by 15.
double FractionRendererBase::layoutShownGroup(FractionGroup& g, const Fraction& f, double x, double y0) {
    g.left->setIntegerValue(f.mValueLeft);
    g.top->setIntegerValue(f.mValueTop);
    g.bottom->setIntegerValue(f.mValueBottom);
    const double w = std::max(g.top->width(), g.bottom->width());
    g.separator->setWidth(float(w));
    if (f.mValueLeft != 0) {
        g.left->x = float(x);
        g.left->y = float(y0);
        x += g.left->width();
    }
    const double sepH = g.separator->height();
    // Centres the bar on the digit row. With a height of 131 and a bar 11 high it lies at y0 + 60,
    // the numerator at y0 - 71 and the denominator at y0 + 71.
    const double barY = y0 + (mOperandHeight - sepH) / 2;
    g.separator->x = float(x);
    g.separator->y = float(barY);
    g.top->x = float(x + (w - g.top->width()) / 2);
    g.top->y = float(barY - mOperandHeight);
    g.bottom->x = float(x + (w - g.bottom->width()) / 2);
    g.bottom->y = float(barY + sepH);
    return x + w + mGap;
}

void FractionRendererBase::showShownGroup(const FractionGroup& g, const Fraction& f) {
    // The same test as in layoutShownGroup: a whole part of 0 was given no position there, so it
    // must stay hidden.
    g.left->visible = f.mValueLeft != 0;
    g.top->visible = g.separator->visible = g.bottom->visible = true;
}

// Layouts read mOperandHeight as they run, so call this before them; rows already placed do not
// move.
void FractionRendererBase::updateOperandHeight() {
    const double s = AppSettings::REDUCED_RENDERING_SCALE;
    mOperandHeight = s != 1 ? mOperandHeightDefault * s : mOperandHeightDefault;
}
