/*
 * Checks ResizablePool<T, N>, which hands out T-sized slots from a chain of N-slot blocks. It
 * starts with one block, appends a block only when every slot is taken, and refills freed slots
 * before it grows again. It stops on an assertion when asked to free an address it does not manage
 * or a slot that is already free. LockedResizablePool is run from several threads to show that
 * growth stays exact under contention.
 */
#include "common/resizable_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

namespace {

// Mixes a double, a pointer and an int, so the slot size and alignment follow the 8-byte members.
struct Record {
    double x;
    void* link;
    int id;
};

TEST(ResizablePoolTest, GrowsByWholeBlocksWhenEveryBlockIsFull) {
    ResizablePool<Record, 4> pool;
    EXPECT_EQ(pool.blockCount(), 1u);
    std::vector<void*> items;
    for (int i = 0; i < 8; ++i) {
        items.push_back(pool.allocate());
        // With 4 slots per block, i / 4 + 1 gives counts 1,1,1,1,2,2,2,2: the second block appears
        // only on the fifth allocation.
        EXPECT_EQ(pool.blockCount(), static_cast<std::size_t>(i / 4 + 1));
    }
    EXPECT_EQ(std::set<void*>(items.begin(), items.end()).size(), items.size());
    for (void* item : items) {
        // Each slot must be aligned for Record, in the first block and in the chained one.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(item) % alignof(Record), 0u);
    }
}

TEST(ResizablePoolTest, FreedSlotOfAnEarlyBlockServesBeforeANewBlock) {
    ResizablePool<Record, 4> pool;
    std::vector<void*> items;
    for (int i = 0; i < 8; ++i) {
        items.push_back(pool.allocate());
    }
    pool.free(items[1]);
    // The freed slot in the first block is reused; no third block is added.
    EXPECT_EQ(pool.allocate(), items[1]);
    EXPECT_EQ(pool.blockCount(), 2u);
    pool.free(items[6]);
    pool.free(items[2]);
    // Slot 6 was freed first, yet slot 2 comes back first: freed slots in the earlier block serve
    // before those in later blocks.
    EXPECT_EQ(pool.allocate(), items[2]);
    EXPECT_EQ(pool.allocate(), items[6]);
    EXPECT_EQ(pool.blockCount(), 2u);
}

TEST(ResizablePoolDeathTest, FreeOfAnUnmanagedAddressStops) {
    ResizablePool<Record, 4> pool;
    ResizablePool<Record, 4> other;
    pool.allocate();
    // The address belongs to another pool's block, so this pool does not recognise it and asserts.
    EXPECT_DEATH(pool.free(other.allocate()),
                 "Assertion failed: false && \"ResizablePool: requested free for an unmanaged "
                 "item\"");
}

TEST(ResizablePoolDeathTest, DoubleFreeInAChainedBlockStops) {
    ResizablePool<Record, 2> pool;
    pool.allocate();
    pool.allocate();
    // With 2 slots per block, the third allocation opens a second block; the double-free check
    // works there as well as in the first block.
    void* chained = pool.allocate();
    pool.free(chained);
    EXPECT_DEATH(pool.free(chained), "Assertion failed: !isInFreeStack\\( item \\)");
}

TEST(LockedResizablePoolTest, ThreadsGrowTheChainOneBlockAtATime) {
    constexpr int kThreads = 4;
    constexpr int kItemsPerThread = 400;
    constexpr std::size_t kBlockSlots = 16;
    LockedResizablePool<Record, kBlockSlots> pool;
    std::vector<std::vector<void*>> taken(kThreads);
    auto runOnThreads = [&](auto body) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // Each thread gets its index t, which picks its own list in taken.
            threads.emplace_back(body, t);
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    };
    runOnThreads([&](int t) {
        for (int i = 0; i < kItemsPerThread; ++i) {
            taken[t].push_back(pool.allocate());
        }
    });
    std::set<void*> all;
    for (const auto& items : taken) {
        all.insert(items.begin(), items.end());
    }
    constexpr std::size_t kTotal = kThreads * kItemsPerThread;
    EXPECT_EQ(all.size(), kTotal);
    // A block is appended only when every block is full, so none is lost or doubled.
    EXPECT_EQ(pool.blockCount(), kTotal / kBlockSlots);

    // Every thread gives back another thread's items, then all are taken again without growth.
    runOnThreads([&](int t) {
        // Thread t frees the items of thread t + 1 (wrapping around), so every slot is freed by a
        // thread that did not allocate it.
        for (void* item : taken[(t + 1) % kThreads]) {
            pool.free(item);
        }
    });
    runOnThreads([&](int t) {
        for (void*& item : taken[t]) {
            item = pool.allocate();
        }
    });
    // All 1600 freed slots are taken again, so the chain stays at 100 blocks.
    EXPECT_EQ(pool.blockCount(), kTotal / kBlockSlots);
}

}  // namespace
