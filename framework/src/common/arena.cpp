#include "common/arena.h"

#include <algorithm>

namespace vantrel {

Arena::Arena(std::byte* buffer, std::size_t size)
    : buffer_(buffer),
      bufferSize_(size),
      begin_(buffer),
      end_(buffer + size),
      next_(buffer),
      capacity_(size) {}

void Arena::reset() {
    chunks_.clear();
    begin_ = buffer_;
    end_ = buffer_ + bufferSize_;
    next_ = buffer_;
    usedBefore_ = 0;
    capacity_ = bufferSize_;
}

void* Arena::allocate(std::size_t size, std::size_t alignment) {
    if (std::byte* block = nextBlock(size, alignment)) {
        return block;
    }
    // Room for the block wherever the chunk's start falls against its alignment.
    takeChunk(std::max(bufferSize_, size + alignment - 1));
    return nextBlock(size, alignment);
}

std::byte* Arena::nextBlock(std::size_t size, std::size_t alignment) {
    // Addresses as integers, so that a request past the end never forms an invalid pointer.
    const auto cursor = reinterpret_cast<std::uintptr_t>(next_);
    const std::uintptr_t blockStart = (cursor + alignment - 1) / alignment * alignment;
    if (blockStart + size > reinterpret_cast<std::uintptr_t>(end_)) {
        return nullptr;
    }
    std::byte* block = next_ + (blockStart - cursor);
    next_ = block + size;
    return block;
}

void Arena::takeChunk(std::size_t size) {
    usedBefore_ += static_cast<std::size_t>(end_ - begin_);
    capacity_ += size;
    begin_ = chunks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(size)).get();
    end_ = begin_ + size;
    next_ = begin_;
}

}  // namespace vantrel
