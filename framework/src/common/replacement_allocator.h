/*
 * Adapts SmallObjectAllocator to the standard allocator interface, so containers, strings and
 * shared pointers take memory from its size classes, or from its large-block fallback. Every
 * instance compares equal, so a block may be freed through a copy or through a rebound type.
 */
#pragma once

#include <cstddef>
#include <limits>
#include <new>

#include "common/small_object_allocator.h"

// A standard-library allocator over SmallObjectAllocator, for the standard containers, strings
// and shared pointers. Stateless: any instance frees what another allocated.
template <class T>
class ReplacementAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t));

  public:
    using value_type = T;

    ReplacementAllocator() noexcept = default;
    template <class U>
    ReplacementAllocator(const ReplacementAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        // Refuses counts whose byte size would wrap: with an 8-byte T, any n above the maximum
        // divided by 8 throws before the multiplication happens.
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        void* block = SmallObjectAllocator::instance()->allocate(n * sizeof(T));
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(block);
    }

    void deallocate(T* p, std::size_t) noexcept { SmallObjectAllocator::instance()->deallocate(p); }
};

template <class T, class U>
bool operator==(const ReplacementAllocator<T>&, const ReplacementAllocator<U>&) noexcept {
    return true;
}
