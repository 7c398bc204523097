#pragma once

#include <cstdint>

namespace vantrel::platform {

// Milliseconds of a monotonic clock as an unsigned 32-bit count; it wraps after 2^32 ms.
std::uint32_t getTickCount();

// The tick count in seconds: every time stamp of the engine uses it.
double getTime();

}  // namespace vantrel::platform
