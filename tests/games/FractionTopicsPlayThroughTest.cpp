// The six fraction topic lines of the build, played in the trainer from the first
// task to the won panel on the fraction boards, each answer written in a form of
// its own (improper, mixed, unreduced, or the whole part alone).
#include "FractionRendererFixture.h"
#include "games/generic/ThreeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"
#include "utils/physics/UI/YouWon.h"

namespace {

using namespace fractest;

class FractionTopicsPlayThrough : public PracticeScreenFixture {
protected:
    bool won() const { return view->youWonPanel() && view->youWonPanel()->visible; }

    // Writes the slot's value; `form` picks how.
    void answer(const Fraction& x, bool withWhole, int form) {
        const long long d = static_cast<long long>(x.mValueBottom);
        const long long n = static_cast<long long>(x.improperNumerator());
        const long long w = n / d;
        if (withWhole && n % d == 0 && form % 2 == 0) {
            write(LEFT, digits(w));  // a whole value as its whole part alone
        } else if (withWhole && w > 0 && form % 3 == 0) {
            write(LEFT, digits(w));
            write(TOP, digits(n - w * d));
            write(BOTTOM, digits(d));
        } else if (form % 4 == 1 && 2 * n < 1000000 && 2 * d < 1000000) {
            write(BOTTOM, digits(2 * d));  // unreduced, denominator first
            write(TOP, digits(2 * n));
        } else {
            write(TOP, digits(n));
            write(BOTTOM, digits(d));
        }
    }

    template <class Manager, class Answer>
    int playLevel(Manager& m, int mode, int type, int range, unsigned level, Answer answerTask) {
        install(m);
        startLevel(m, mode, type, range, level);
        int tasks = 0;
        while (!won() && tasks < 200) {
            answerTask(tasks);
            EXPECT_TRUE(accepted()) << "task " << tasks;
            if (!accepted()) return tasks;
            ++tasks;
            advance(2000);
        }
        return tasks;
    }
};

TEST_F(FractionTopicsPlayThrough, TheFiveThreeFractionsTopicsReachTheWonPanel) {
    const struct {
        int mode, type, range;
        double scale;
    } lines[] = {{160, 3, 3, 0.8}, {164, 3, 1, 0.8}, {187, 3, 3, 0.7}, {188, 3, 2, 0.7}, {138, 0, 0, 0.8}};
    for (const auto& line : lines) {
        SCOPED_TRACE(testing::Message() << "mode " << line.mode);
        AppSettings::REDUCED_RENDERING_SCALE = line.scale;
        ThreeFractionsManager m;
        const unsigned level = 0;
        const int tasks = playLevel(m, line.mode, line.type, line.range, level, [&](int i) {
            answer(m.slotFraction(), m.mWithLeftInput, i);
        });
        EXPECT_TRUE(won());
        EXPECT_GT(tasks, 0);
        EXPECT_EQ(engine->getLevelNumberOfStars(level), 1);
        view->stopGame();
        engine->resetGameProgress(false);
    }
}

TEST_F(FractionTopicsPlayThrough, LowestTermsReachesTheWonPanelOnlyWithReducedAnswers) {
    AppSettings::REDUCED_RENDERING_SCALE = 0.7;
    ThirdGradeSimpleFractionsManager m;
    const int tasks = playLevel(m, 186, 0, 2, 0, [&](int) {
        // The shown fraction itself is never accepted, even at the check button.
        write(TOP, digits(static_cast<long long>(m.mLeftFraction.mValueTop)));
        write(BOTTOM, digits(static_cast<long long>(m.mLeftFraction.mValueBottom)));
        check();
        EXPECT_FALSE(accepted());
        write(TOP, digits(static_cast<long long>(m.mRightFraction.mValueTop)));
        write(BOTTOM, digits(static_cast<long long>(m.mRightFraction.mValueBottom)));
    });
    EXPECT_TRUE(won());
    EXPECT_GT(tasks, 0);
    EXPECT_EQ(engine->getLevelNumberOfStars(0), 1);
}

}  // namespace
