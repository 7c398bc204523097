/*
 * Reads the monotonic clock in milliseconds, truncated to 32 bits, and converts that to seconds.
 */
#include "engine/ticks.h"

#include <chrono>

namespace vantrel::engine {

std::uint32_t tickCount() {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

double currentTime() {
    // Divides in double, so 1500 ticks become 1.5 s.
    return tickCount() / 1000.0;
}

}  // namespace vantrel::engine
