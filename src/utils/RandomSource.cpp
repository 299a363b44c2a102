/*
 * Draws numbers from one 64-bit engine, which starts from the clock on first use and which seed
 * restarts.
 */
#include "utils/RandomSource.h"

#include <chrono>
#include <random>

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return e;
}
}  // namespace

namespace RandomSource {
double random() {
    // 53 random bits: never 1.0.
    return static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740992.0);
}
void seed(uint64_t seed) { engine().seed(seed); }
}  // namespace RandomSource
