/*
 * Checks the framework's own rand and srand. Seed 1 yields a fixed sequence, reseeding repeats it,
 * every value lies in 0..kRandMax, and each thread keeps its own state starting from seed 1.
 */
#include "math/random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vantrel::math {
namespace {

std::vector<int> draw(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(rand());
    }
    return values;
}

TEST(RandomTest, SeedOneGivesTheFifteenBitSequence) {
    srand(1);
    EXPECT_EQ(draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(RandomTest, SameSeedSameSequenceWithinFifteenBits) {
    srand(0xDEADBEEF);
    const std::vector<int> first = draw(1000);
    srand(0xDEADBEEF);
    EXPECT_EQ(draw(1000), first);
    // Bounds are checked over all 1000 values from a large seed.
    for (int value : first) {
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRandMax);
    }
}

TEST(RandomTest, EachThreadStartsFromSeedOne) {
    srand(12345);
    std::vector<int> onOtherThread;
    // The main thread's seed of 12345 does not carry over; the new thread produces the seed 1
    // sequence.
    std::thread([&] { onOtherThread = draw(3); }).join();
    EXPECT_EQ(onOtherThread, (std::vector<int>{41, 18467, 6334}));
}

}  // namespace
}  // namespace vantrel::math
