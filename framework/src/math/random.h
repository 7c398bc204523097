#pragma once

#include <cstdint>

namespace vantrel::math {

// The game's random generator: 15-bit results from a linear congruential sequence. Every
// formula that draws a random number uses it, never the C library's generator, whose range
// differs. Each thread has its own sequence, which starts from seed 1 until srand is called on
// that thread.
inline constexpr int kRandMax = 32767;

void srand(std::uint32_t seed);
// 0 to kRandMax.
int rand();

}  // namespace vantrel::math
