#pragma once

#include <cstddef>
#include <tuple>

#include "common/fixed_size_pool.h"

// The process-wide allocator for small blocks: seven size classes of 8, 16, 24, 32, 64, 128 and
// 256 bytes, each a locked pool that chains overflow pools and so never runs out; larger blocks
// go to nedmalloc. Blocks carry no size: a freed block's class is found from its address.
class SmallObjectAllocator {
  public:
    // The one instance, made on first use and never destroyed.
    static SmallObjectAllocator* instance();

    // A block of at least `size` bytes from the smallest class that fits, or from nedmalloc
    // above 256 bytes (null only when the system refuses memory). Slots are not zeroed.
    void* allocate(std::size_t size);

    // Offers the block to the classes in ascending order; a block none owns goes to nedfree.
    // The block must not be null.
    void deallocate(void* block);

    // The slot size of the class whose slots hold the address, or 0 when no class does.
    std::size_t sizeClassOf(const void* address);

  private:
    // Calls `visit` on the classes in ascending order until one answers true.
    template <class Visit>
    bool untilOneClass(Visit visit) {
        return std::apply([&](auto&... sizeClass) { return (visit(sizeClass) || ...); }, classes);
    }

    // Slot size and slots in the first pool of each class, in ascending order.
    std::tuple<ChainedFixedSizePool<8, 128>, ChainedFixedSizePool<16, 128>,
               ChainedFixedSizePool<24, 512>, ChainedFixedSizePool<32, 128>,
               ChainedFixedSizePool<64, 128>, ChainedFixedSizePool<128, 256>,
               ChainedFixedSizePool<256, 128>>
        classes;
};

// Base that gives a class and its subclasses operator new and delete from the small-object
// allocator; a refused block throws std::bad_alloc.
class SmallObject {
  public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
};
