#pragma once

#include <cstdint>

namespace vantrel::engine {

// Milliseconds of a monotonic clock as an unsigned 32-bit count; wraps after 2^32 ms.
std::uint32_t tickCount();

// The engine's clock: the tick count in seconds. Every time stamp of the engine uses it.
double currentTime();

}  // namespace vantrel::engine
