/*
 * Shows chosen fractions on the single board and checks where the row stands and how a written
 * decimal is drawn and coloured. Each test goes through show(), which starts a level, replaces the
 * task's numbers and lays the row out again; replies then enter through the view, as recognised
 * writing would.
 */
#include "games/generic/FractionsToNumbersRenderer.h"

#include "../FractionRendererFixture.h"
#include "games/generic/FractionsToNumbersManager.h"

namespace {

using namespace fractest;

class FractionsToNumbersRendererTest : public PracticeScreenFixture {
protected:
    std::unique_ptr<FractionsToNumbersManager> manager;
    // Borrowed from the manager, so it must not be used after the manager is reset.
    FractionsToNumbersRenderer* r = nullptr;
    void SetUp() override {
        PracticeScreenFixture::SetUp();
        AppSettings::USE_MULTI_BOARD_INPUT = false;  // the single board
        manager = std::make_unique<FractionsToNumbersManager>();
        r = manager->mNativeTaskRenderer;
        install(*manager);
    }
    void TearDown() override {
        // The manager goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        manager.reset();
        PracticeScreenFixture::TearDown();
    }
    void show(Fraction f) {
        startLevel(*manager, 147, 0, 0);
        // Fraction and result must change together and before step 4: the row is laid out from the
        // one and the reply is judged against the other. Fraction(7, 100, 3) is 3 7/100, giving
        // 3.07.
        manager->mLOperandFraction = f;
        manager->mNumResult = TaskManagerScaffold::round6(f.value());
        r->step4PrepareConfiguredTaskForDisplay();
        view->showTask();
    }
};

TEST_F(FractionsToNumbersRendererTest, TheRowStandsAt230InEveryPlayMode) {
    for (bool zelkor : {false, true}) {
        AppSettings::USE_ZELKOR = zelkor;
        show(Fraction(7, 100, 3));
        EXPECT_NEAR(r->TASK_POSITION_TOP, 230, 1e-3);
        EXPECT_NEAR(r->mLFracLeftOperand->x, 50, 1e-3);
        EXPECT_TRUE(r->mLFracLeftOperand->visible);
        EXPECT_NEAR(r->separator()->x, 50 + r->mLFracLeftOperand->width(), 1e-3);
        // The separator is centred in a row 131 * 0.8 = 104.8 high.
        EXPECT_NEAR(r->separator()->y, 230 + (131 * 0.8 - r->separator()->height()) / 2, 1e-3);
        EXPECT_NEAR(r->equalsDisplay()->y, 230, 1e-3);
    }
    // With a whole part of 0 the left number is hidden and takes no room, so the separator moves
    // up to x 50.
    show(Fraction(7, 10));
    EXPECT_FALSE(r->mLFracLeftOperand->visible);
    EXPECT_NEAR(r->separator()->x, 50, 1e-3);
}

TEST_F(FractionsToNumbersRendererTest, TheWrittenDecimalIsDrawnRightAfterTheEqualsSign) {
    show(Fraction(7, 100, 3));
    view->onRecognitionReply({0, 3, 0, 7, -1, -1, -1, 0, 1});  // 3,07
    EXPECT_TRUE(accepted());
    EXPECT_EQ(r->resultDisplay()->mCurrentColor, Operand::COLOR_GREEN);
    EXPECT_TRUE(r->resultDisplay()->visible);
    EXPECT_NEAR(r->resultDisplay()->x, r->equalsDisplay()->x + r->equalsDisplay()->width(), 1e-3);

    advance(2000);
    show(Fraction(7, 100));
    view->onRecognitionReply({0, 0, 7, -1, -1, -1, -1, 0, 1});  // 0,7 is not 0,07
    EXPECT_FALSE(accepted());
    EXPECT_EQ(r->resultDisplay()->mCurrentColor, Operand::COLOR_RED);
    // Until this step the wrong answer stays in red; afterwards it must be both cleared and
    // invisible.
    r->step10HideIncorrectAnswer();
    EXPECT_TRUE(r->resultDisplay()->mClear);
    EXPECT_FALSE(r->resultDisplay()->visible);
}

}  // namespace
