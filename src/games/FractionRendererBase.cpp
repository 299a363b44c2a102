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
