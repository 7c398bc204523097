#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "common/locked_pool.h"
#include "logging/assertion.h"

// One block of `pool_size` equal slots of `ItemSize` bytes, handed out and taken back through a
// stack of free slots (last in, first out). Slots carry no header: a slot's owner is found from
// its address. No lock: callers of a shared pool use LockedFixedSizePool.
template <std::size_t ItemSize, std::size_t pool_size>
class FixedSizePool {
    static_assert(ItemSize > 0 && pool_size > 0 && pool_size <= INT32_MAX);

  public:
    // A fresh pool hands out its last slot first.
    FixedSizePool() {
        for (std::size_t i = 0; i < pool_size; ++i) {
            freeStack[i] = items + i * ItemSize;
        }
    }
    FixedSizePool(const FixedSizePool&) = delete;
    FixedSizePool& operator=(const FixedSizePool&) = delete;

    // Takes a free slot; the pool must have one.
    void* allocate() {
        VANTREL_ASSERT(available_items >= 0);
        void* item = freeStack[available_items];
        freeStack[available_items] = nullptr;
        --available_items;
        return item;
    }

    // Gives back a slot of this pool that is in use.
    void free(void* item) {
        // clang-format off
        VANTREL_ASSERT(own( item ));
        VANTREL_ASSERT(available_items < ( int32_t )pool_size);
        VANTREL_ASSERT(!isInFreeStack( item ));
        // clang-format on
        freeStack[++available_items] = item;
    }

    // True when the address is the start of one of this pool's slots. An address inside a slot
    // is refused too: taken back, it would be handed out over its neighbours.
    bool own(const void* item) const {
        return holds(item) && (static_cast<const std::byte*>(item) - items) % ItemSize == 0;
    }

    // True when the address lies anywhere in this pool's slots.
    bool holds(const void* item) const {
        const std::less_equal<const void*> notAfter;
        return notAfter(items, item) && notAfter(item, items + pool_size * ItemSize - 1);
    }

    // True when the address is one of the free slots.
    bool isInFreeStack(const void* item) const {
        for (int32_t i = 0; i <= available_items; ++i) {
            if (freeStack[static_cast<std::size_t>(i)] == item) {
                return true;
            }
        }
        return false;
    }

    bool hasFreeSlot() const { return available_items >= 0; }
    std::size_t freeSlots() const { return static_cast<std::size_t>(available_items + 1); }

  private:
    alignas(std::max_align_t) std::byte items[ItemSize * pool_size];
    std::array<void*, pool_size> freeStack;
    // Top of the free stack: pool_size - 1 when every slot is free, -1 when none is.
    int32_t available_items = static_cast<int32_t>(pool_size) - 1;
};

// A FixedSizePool shared by threads.
template <std::size_t ItemSize, std::size_t pool_size>
class LockedFixedSizePool : public LockedPool<FixedSizePool<ItemSize, pool_size>> {
  public:
    // A free slot, or null when none is left: the test and the take are one step.
    void* tryAllocate() {
        return this->locked(
            [](auto& pool) { return pool.hasFreeSlot() ? pool.allocate() : nullptr; });
    }
};

// A locked FixedSizePool that never runs out: when it is full it chains an overflow pool of the
// same shape, and requests go down the chain. Each pool keeps its own lock while it enters its
// overflow pool's, so locks are always taken from the head of the chain towards its end.
template <std::size_t ItemSize, std::size_t pool_size>
class ChainedFixedSizePool {
  public:
    static constexpr std::size_t itemSize = ItemSize;

    void* allocate() {
        const std::lock_guard guard(lock);
        if (pool.hasFreeSlot()) {
            return pool.allocate();
        }
        if (overflow == nullptr) {
            overflow = std::make_unique<ChainedFixedSizePool>();
        }
        return overflow->allocate();
    }

    // Takes the slot back if this pool or one down its chain owns it; false otherwise.
    bool free(void* item) {
        const std::lock_guard guard(lock);
        if (pool.own(item)) {
            pool.free(item);
            return true;
        }
        return overflow != nullptr && overflow->free(item);
    }

    // True when the address lies in a slot of this pool or one down its chain.
    bool holds(const void* item) const {
        const std::lock_guard guard(lock);
        return pool.holds(item) || (overflow != nullptr && overflow->holds(item));
    }

    // This pool and its overflow pools.
    std::size_t chainLength() const {
        const std::lock_guard guard(lock);
        return 1 + (overflow != nullptr ? overflow->chainLength() : 0);
    }

  private:
    FixedSizePool<ItemSize, pool_size> pool;
    mutable std::recursive_mutex lock;
    std::unique_ptr<ChainedFixedSizePool> overflow;
};
