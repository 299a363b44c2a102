// Task generation of the fraction and decimal managers, headless: tasks per second
// by mode, at the largest range and with the hidden slot drawn per task.
#include <benchmark/benchmark.h>

#include "games/generic/FractionsToNumbersManager.h"
#include "games/generic/FractionsWholeNumbersManager.h"
#include "games/generic/NumbersToFractionsManager.h"
#include "games/generic/ThreeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeFractionsManager.h"
#include "games/thirdGrade/ThirdGradeSimpleFractionsManager.h"
#include "platform/Random.h"

namespace {

template <class Manager>
void generate(benchmark::State& state) {
    pf::seedRandom(1);
    Manager m(false);
    m.startLevel(static_cast<int>(state.range(0)), 3, 3);
    for (auto _ : state) {
        m.step3GenerateTask();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// The six topic lines of the build first, then the slowest families.
BENCHMARK_TEMPLATE(generate, ThreeFractionsManager)->Arg(160)->Arg(164)->Arg(187)->Arg(188)->Arg(138)->Arg(173)->Arg(193);
BENCHMARK_TEMPLATE(generate, ThirdGradeSimpleFractionsManager)->Arg(186);
BENCHMARK_TEMPLATE(generate, ThirdGradeFractionsManager)->Arg(83);
BENCHMARK_TEMPLATE(generate, FractionsWholeNumbersManager)->Arg(192);
BENCHMARK_TEMPLATE(generate, NumbersToFractionsManager)->Arg(158);
BENCHMARK_TEMPLATE(generate, FractionsToNumbersManager)->Arg(195);
