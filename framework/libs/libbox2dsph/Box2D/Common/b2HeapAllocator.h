#pragma once

#include <cstddef>

#include "Box2D/Common/b2Settings.h"

// Standard allocator over b2Alloc and b2Free, so the engine's growable arrays live on the
// engine heap.
template <typename T>
struct b2HeapAllocator {
    using value_type = T;

    b2HeapAllocator() = default;
    template <typename U>
    b2HeapAllocator(const b2HeapAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(b2Alloc(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) { b2Free(p); }

    template <typename U>
    bool operator==(const b2HeapAllocator<U>&) const {
        return true;
    }
};
