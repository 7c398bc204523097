#pragma once

#include <cstddef>

// Blocks of the general allocator, taken from the C library's allocator. Each block carries a
// header word in front of it that marks it as ours and in use, so a free can check both.
namespace vantrel::memory {

// Smallest body a block gets, so a freed block can hold a thread cache's record.
inline constexpr std::size_t kSmallestBlockBody = 32;

// A block of at least `bodySize` usable bytes, or null when the system refuses memory.
void* allocateBlock(std::size_t bodySize);

// Gives a block back to the system; aborts unless it is one of ours and in use.
void releaseBlock(void* block);

// Usable bytes of a block; aborts unless it is one of ours and in use.
std::size_t blockUsableSize(const void* block);

// True when the header in front of `block` marks it as ours and in use.
bool isAllocatorBlock(const void* block);

}  // namespace vantrel::memory
