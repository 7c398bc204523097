#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace vantrel {

// Bump allocator over a buffer it does not own: blocks go out in order and are given back only
// all at once, by reset. Running past the end of the buffer is a broken invariant.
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

    // Gives back every block at once.
    void reset();

    std::size_t used() const { return static_cast<std::size_t>(next_ - begin_); }
    std::size_t capacity() const { return static_cast<std::size_t>(end_ - begin_); }

  private:
    void* allocate(std::size_t size, std::size_t alignment);
    std::uintptr_t end() const { return reinterpret_cast<std::uintptr_t>(end_); }

    std::byte* begin_;
    std::byte* end_;
    std::byte* next_;
};

}  // namespace vantrel
