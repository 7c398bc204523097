#pragma once

#include <cstddef>
#include <cstdint>

// Configuration of the general allocator (nedmalloc and friends).
namespace vantrel::memory {

// Smaller requests are raised to this.
inline constexpr std::size_t kSmallestRequest = 16;
// Largest request a thread cache serves.
inline constexpr std::size_t kLargestCachedRequest = 8192;
// Largest usable block size a thread cache takes back: a rounded 8,192-byte request plus the
// few bytes the system allocator adds.
inline constexpr std::size_t kLargestCachedBlock = 8200;
// One bin per power of two from 16 to 8,192 bytes.
inline constexpr std::size_t kThreadCacheBins = 10;
// Free bytes a cache may hold before it is cleaned by age.
inline constexpr std::size_t kThreadCacheMaxFreeBytes = 524288;
// First clean-up age in frees; each round halves it down to 1.
inline constexpr std::uint32_t kThreadCacheFirstAge = kThreadCacheMaxFreeBytes / 8192;
// Threads beyond this many work without a cache.
inline constexpr std::size_t kThreadCacheSlots = 256;

}  // namespace vantrel::memory
