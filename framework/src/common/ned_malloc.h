#pragma once

#include <cstddef>

// The general allocator: per-thread caches of freed blocks in front of the system heap, for
// blocks above the small-object sizes, bulk buffers and the physics engine's heap. Any thread
// may call any of these.

// A block of at least `size` bytes (at least 16), or null when the system refuses memory.
void* nedmalloc(std::size_t size);

// A zero-filled block of `count` x `size` bytes, or null when the system refuses memory or the
// product does not fit in a size_t.
void* nedcalloc(std::size_t count, std::size_t size);

// Gives back a block from nedmalloc or nedcalloc. The pointer must not be null; a block that
// did not come from this allocator, or is freed twice in a row, aborts.
void nedfree(void* block);
