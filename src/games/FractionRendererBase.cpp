#include "games/FractionRendererBase.h"

#include "AppSettings.h"
#include "Main.h"
#include "renderer/Operand.h"
#include "utils/AssetFactory.h"
#include "views/GameView.h"

namespace {
GameView* gTestPracticeScreen = nullptr;
}

GameView* FractionRendererBase::practiceScreen() {
    if (gTestPracticeScreen) return gTestPracticeScreen;
    return AppSettings::mApp ? AppSettings::mApp->mGameView.get() : nullptr;
}

void FractionRendererBase::setPracticeScreenForTests(GameView* view) { gTestPracticeScreen = view; }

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

void FractionRendererBase::updateOperandHeight() {
    const double s = AppSettings::REDUCED_RENDERING_SCALE;
    mOperandHeight = s != 1 ? mOperandHeightDefault * s : mOperandHeightDefault;
}
