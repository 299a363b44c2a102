#pragma once
// The one random source of the program, seedable so that runs can be replayed.
#include <cstdint>
#include <random>

namespace pf {
std::mt19937& randomEngine();
void seedRandom(uint32_t seed);
// Uniform in [0, 1).
double random();
// Uniform whole number in [lo, hi] (hi < lo gives lo).
int randomInt(int lo, int hi);
}  // namespace pf
