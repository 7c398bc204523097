/*
 * Derives the engine's time from std::chrono::steady_clock, cut to 32-bit milliseconds and then
 * scaled to seconds.
 */
#include "platform/linux/clock.h"

#include <chrono>

namespace vantrel::platform {

std::uint32_t getTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

double ticksToSeconds(std::uint32_t ticks) {
    // For example, 1500 ticks give 1.5 seconds.
    return ticks / 1000.0;
}

double getTime() {
    return ticksToSeconds(getTickCount());
}

}  // namespace vantrel::platform
