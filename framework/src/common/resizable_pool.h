#pragma once

#include <cstddef>
#include <memory>

#include "common/fixed_size_pool.h"
#include "common/locked_pool.h"
#include "logging/assertion.h"

// A pool of slots for `Item` records that grows by one block of `pool_size` slots whenever
// every block is full. The first block is part of the pool object; blocks are never released
// while the pool lives. The earliest block with a free slot serves, so freed slots in early
// blocks are reused first. No lock: see LockedResizablePool.
template <class Item, std::size_t pool_size>
class ResizablePool {
    static_assert(alignof(Item) <= alignof(std::max_align_t));

  public:
    ResizablePool() = default;
    ResizablePool(const ResizablePool&) = delete;
    ResizablePool& operator=(const ResizablePool&) = delete;

    // Raw memory for one Item.
    void* allocate() {
        Block* block = &first;
        while (!block->slots.hasFreeSlot()) {
            if (block->next == nullptr) {
                block->next = std::make_unique<Block>();
            }
            block = block->next.get();
        }
        return block->slots.allocate();
    }

    // Gives back a slot; an address that no block owns stops here and nothing changes.
    void free(void* item) {
        for (Block* block = &first; block != nullptr; block = block->next.get()) {
            if (block->slots.own(item)) {
                block->slots.free(item);
                return;
            }
        }
        VANTREL_ASSERT(false && "ResizablePool: requested free for an unmanaged item");
    }

    std::size_t blockCount() const {
        std::size_t count = 0;
        for (const Block* block = &first; block != nullptr; block = block->next.get()) {
            ++count;
        }
        return count;
    }

  private:
    struct Block {
        FixedSizePool<sizeof(Item), pool_size> slots;
        std::unique_ptr<Block> next;
    };

    Block first;
};

// A ResizablePool shared by threads. The lock covers the whole operation, the walk along the
// chain and the appending of a block included, so two threads never both append or both take
// the last slot of a block.
template <class Item, std::size_t pool_size>
class LockedResizablePool : public LockedPool<ResizablePool<Item, pool_size>> {
  public:
    std::size_t blockCount() {
        return this->locked([](const auto& pool) { return pool.blockCount(); });
    }
};
