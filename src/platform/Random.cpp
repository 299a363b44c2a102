/*
 * Doubles and whole numbers both come from one engine, created on first use, so seeding it replays
 * the same sequence.
 */
#include "platform/Random.h"

namespace pf {

std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void seedRandom(uint32_t seed) { randomEngine().seed(seed); }

double random() {
    // 53 random bits; generate_canonical may return 1.0 on some libraries.
    std::mt19937& e = randomEngine();
    // The first draw supplies the upper 27 bits, the second the lower 26.
    uint64_t hi = e() >> 5, lo = e() >> 6;
    return double(hi * 67108864ull + lo) / 9007199254740992.0;
}

int randomInt(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + int(random() * (double(hi) - double(lo) + 1.0));
}

}  // namespace pf
