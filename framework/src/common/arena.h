#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace vantrel {

// Bump allocator: blocks go out in order, first from a buffer it is given and does not own, then,
// once that is full, from chunks it takes from the heap, so the buffer's size bounds only what is
// had without the heap. A block never moves; blocks are given back only all at once, by reset.
class Arena {
  public:
    Arena(std::byte* buffer, std::size_t size);
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Constructs a T in the next block. Blocks are never destroyed one by one.
    template <class T, class... Args>
    T* create(Args&&... args) {
        static_assert(std::is_trivially_destructible_v<T>);
        return ::new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // Gives back every block at once, and the heap chunks with them.
    void reset();

    // Bytes handed out since the last reset, counting the unused end of each full region (the
    // buffer or a chunk), and the bytes of the buffer and the chunks taken so far.
    std::size_t used() const { return usedBefore_ + static_cast<std::size_t>(next_ - begin_); }
    std::size_t capacity() const { return capacity_; }

  private:
    void* allocate(std::size_t size, std::size_t alignment);
    // The next block of the current region; null when the region has no room for it.
    std::byte* nextBlock(std::size_t size, std::size_t alignment);
    // Blocks come from a new heap chunk of `size` bytes from now on.
    void takeChunk(std::size_t size);

    std::byte* const buffer_;
    const std::size_t bufferSize_;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    // The region blocks come from now: the buffer or the last chunk.
    std::byte* begin_;
    std::byte* end_;
    std::byte* next_;
    std::size_t usedBefore_ = 0;
    std::size_t capacity_;
};

}  // namespace vantrel
