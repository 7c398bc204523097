#include "platform/linux/clock.h"

#include <chrono>

namespace vantrel::platform {

std::uint32_t getTickCount() {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch);
    return static_cast<std::uint32_t>(milliseconds.count());
}

double getTime() {
    return getTickCount() / 1000.0;
}

}  // namespace vantrel::platform
