#pragma once
// The one random source of the task generators. Unseeded it starts from the
// clock; tools and tests seed it to replay the same tasks.
#include <cstdint>

namespace RandomSource {
// Uniform in [0, 1).
double random();
void seed(uint64_t seed);
}  // namespace RandomSource
