#include "common/arena.h"

#include "logging/assertion.h"

namespace vantrel {

Arena::Arena(std::byte* buffer, std::size_t size)
    : begin_(buffer), end_(buffer + size), next_(buffer) {}

void Arena::reset() {
    next_ = begin_;
}

void* Arena::allocate(std::size_t size, std::size_t alignment) {
    // Addresses as integers, so that a request past the end never forms an invalid pointer.
    const auto cursor = reinterpret_cast<std::uintptr_t>(next_);
    const std::uintptr_t blockStart = (cursor + alignment - 1) / alignment * alignment;
    const std::uintptr_t nextMemoryBlock = blockStart + size;
    VANTREL_ASSERT(nextMemoryBlock <= end());
    std::byte* block = next_ + (blockStart - cursor);
    next_ = block + size;
    return block;
}

}  // namespace vantrel
