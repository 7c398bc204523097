/*
 * Holds buffer swaps to a fixed 60 Hz rhythm, with the clock and the sleep injected so that a fake
 * clock can drive them.
 */
#include "platform/linux/frame_pacer.h"

#include <thread>

namespace vantrel::platform {

FramePacer::FramePacer()
    : FramePacer(&Clock::now, [](Clock::time_point due) { std::this_thread::sleep_until(due); }) {}

FramePacer::FramePacer(Now now, SleepUntil sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::frameSwapped() {
    const auto period = std::chrono::duration_cast<Clock::duration>(kPeriod);
    const Clock::time_point now = now_();
    if (due_ && now < *due_) {
        sleepUntil_(*due_);
        *due_ += period;
    } else {
        due_ = now + period;
    }
}

}  // namespace vantrel::platform
