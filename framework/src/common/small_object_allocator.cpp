/*
 * An allocation walks the size classes in ascending order and takes the first class that fits,
 * otherwise nedmalloc. A free walks the same order and lets the class that owns the address take
 * the block back.
 */
#include "common/small_object_allocator.h"

#include <new>

#include "common/ned_malloc.h"

SmallObjectAllocator* SmallObjectAllocator::instance() {
    // Never destroyed: blocks may be given back by static destructors of any order.
    static SmallObjectAllocator* const allocator = new SmallObjectAllocator();
    return allocator;
}

void* SmallObjectAllocator::allocate(std::size_t size) {
    void* block = nullptr;
    // First fit: a 20-byte request passes over the 8 and 16 classes and is served by the 24-byte
    // class, while 300 bytes fits no class and goes to nedmalloc.
    const bool pooled = untilOneClass([&](auto& sizeClass) {
        if (size > sizeClass.itemSize) {
            return false;
        }
        block = sizeClass.allocate();
        return true;
    });
    return pooled ? block : nedmalloc(size);
}

void SmallObjectAllocator::deallocate(void* block) {
    // Each class's free says whether it claimed the block; when none does, the block came from
    // nedmalloc.
    if (!untilOneClass([&](auto& sizeClass) { return sizeClass.free(block); })) {
        nedfree(block);
    }
}

std::size_t SmallObjectAllocator::sizeClassOf(const void* address) {
    std::size_t slotSize = 0;
    untilOneClass([&](auto& sizeClass) {
        if (!sizeClass.holds(address)) {
            return false;
        }
        slotSize = sizeClass.itemSize;
        return true;
    });
    return slotSize;
}

void* SmallObject::operator new(std::size_t size) {
    void* block = SmallObjectAllocator::instance()->allocate(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void SmallObject::operator delete(void* block) {
    if (block != nullptr) {
        SmallObjectAllocator::instance()->deallocate(block);
    }
}
