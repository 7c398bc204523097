#pragma once

#include <cstdint>

namespace vantrel::platform {

// Milliseconds of a monotonic clock as an unsigned 32-bit count; wraps after 2^32 ms.
std::uint32_t getTickCount();

// A tick count in seconds; counts with the top bit set stay the large positive numbers they are.
double ticksToSeconds(std::uint32_t ticks);

// The clock of every time stamp of the engine, in seconds.
double getTime();

}  // namespace vantrel::platform
