/*
 * Tests the conversion of 32-bit tick counts to seconds, including counts past the sign bit, and
 * checks that getTime never decreases between two calls.
 */
#include "platform/linux/clock.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

TEST(ClockTest, TickCountsPastTheSignBitStayPositiveAndIncreasing) {
    const std::uint32_t ticks[] = {0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFFu};
    double previous = 0.0;
    for (const std::uint32_t tick : ticks) {
        EXPECT_GT(ticksToSeconds(tick), previous) << tick;
        previous = ticksToSeconds(tick);
    }
    // 0x80000000 is 2147483648 ticks, which is 2147483.648 seconds at a thousand ticks per second.
    EXPECT_DOUBLE_EQ(ticksToSeconds(0x80000000u), 2147483.648);
}

TEST(ClockTest, TimeDoesNotGoBack) {
    const double first = getTime();
    EXPECT_GE(getTime(), first);
}

}  // namespace
}  // namespace vantrel::platform
