/*
 * Drives FramePacer with a fake clock and a fake sleep so that its waits can be checked exactly.
 * The pacer reads now_ through the first callback. To wait, it calls the second callback, which
 * records the due time and moves the clock straight to it. frameSwapped sleeps until one period
 * after the previous deadline, and after a late frame the next deadline is counted from that
 * frame.
 */
#include "platform/linux/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel::platform {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A clock that only moves when the test or the pacer's sleep moves it.
class FramePacerTest : public testing::Test {
  protected:
    FramePacer pacer_{[this] { return now_; },
                      [this](Clock::time_point due) {
                          sleptUntil_.push_back(due);
                          now_ = due;
                      }};
    Clock::time_point now_{};
    std::vector<Clock::time_point> sleptUntil_;
    // The period is cast to the clock's own unit, so sums of periods compare exactly with time
    // points.
    const Clock::duration period_ =
        std::chrono::duration_cast<Clock::duration>(FramePacer::kPeriod);
};

TEST_F(FramePacerTest, WaitsOutTheRestOfTheFrame) {
    pacer_.frameSwapped();
    EXPECT_TRUE(sleptUntil_.empty());

    now_ += milliseconds(5);
    pacer_.frameSwapped();
    ASSERT_EQ(sleptUntil_.size(), 1u);
    // The first swap only starts the rhythm. The second, 5 ms later, sleeps to exactly one period
    // after the first, not to 5 ms plus a period.
    EXPECT_EQ(sleptUntil_[0], Clock::time_point{} + period_);
}

TEST_F(FramePacerTest, KeepsSixtyFramesASecondWithoutDrift) {
    pacer_.frameSwapped();
    for (int frame = 1; frame <= 60; ++frame) {
        now_ += microseconds(300);
        pacer_.frameSwapped();
    }
    // Each deadline builds on the previous deadline, not on the time work ended, so sixty frames
    // end at exactly sixty periods.
    EXPECT_EQ(now_, Clock::time_point{} + 60 * period_);
}

TEST_F(FramePacerTest, SwapThatAlreadyWaitedIsNotDelayed) {
    pacer_.frameSwapped();
    // 17 ms is already past one period, so this swap does not sleep.
    now_ += milliseconds(17);
    pacer_.frameSwapped();
    EXPECT_TRUE(sleptUntil_.empty());
}

TEST_F(FramePacerTest, LateFrameStartsANewRhythm) {
    pacer_.frameSwapped();
    now_ += milliseconds(100);
    pacer_.frameSwapped();
    now_ += milliseconds(1);
    pacer_.frameSwapped();
    ASSERT_EQ(sleptUntil_.size(), 1u);
    // After the 100 ms frame, the next due time is 100 ms plus one period, not a whole number of
    // periods counted from zero.
    EXPECT_EQ(sleptUntil_[0], Clock::time_point{} + milliseconds(100) + period_);
}

}  // namespace
}  // namespace vantrel::platform
