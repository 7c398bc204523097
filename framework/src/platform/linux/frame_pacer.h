#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace vantrel::platform {

// Keeps buffer swaps to one per display refresh (1/60 s) where the driver ignores the swap
// interval, as Xvfb and some desktops do. Where it honours it, the swap itself has already
// waited and nothing is left to wait for.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kPeriod = std::chrono::duration<double>(1.0 / 60.0);

    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    FramePacer();
    FramePacer(Now now, SleepUntil sleepUntil);

    // After each swap: waits out the rest of the period since the previous one. A late frame
    // starts a new rhythm instead of hurrying the following ones.
    void frameSwapped();

  private:
    Now now_;
    SleepUntil sleepUntil_;
    std::optional<Clock::time_point> due_;
};

}  // namespace vantrel::platform
