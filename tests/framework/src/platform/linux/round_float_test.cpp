/*
 * Checks that roundFloat adds one half and truncates toward zero, so -2.5 gives -2, and that small
 * negatives come out as positive zero.
 */
#include "platform/linux/round_float.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantrel::platform {
namespace {

TEST(RoundFloatTest, AddsHalfAndTruncatesTowardZero) {
    // Each input is paired with its exact result; -1.7 plus 0.5 is -1.2, which truncates to -1.
    const std::pair<float, double> cases[] = {
        {2.5f, 3.0}, {2.4f, 2.0},  {-0.7f, 0.0},  {-1.7f, -1.0},         {-2.5f, -2.0},
        {0.0f, 0.0}, {-0.5f, 0.0}, {1e10f, 1e10}, {-1e10f, -1e10 + 0.0},
    };
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(roundFloat(x), expected) << x;
    }
}

TEST(RoundFloatTest, NeverGivesNegativeZero) {
    EXPECT_FALSE(std::signbit(roundFloat(-0.7f)));
    EXPECT_FALSE(std::signbit(roundFloat(-0.5f)));
}

}  // namespace
}  // namespace vantrel::platform
