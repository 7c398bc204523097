/*
 * rand advances the calling thread's 32-bit state, wrapping modulo 2^32, and returns its bits 16
 * to 30.
 */
#include "math/random.h"

namespace vantrel::math {
namespace {

thread_local std::uint32_t state = 1;

}  // namespace

void srand(std::uint32_t seed) {
    state = seed;
}

int rand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace vantrel::math
