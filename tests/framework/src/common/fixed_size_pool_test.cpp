/*
 * Tests three fixed-slot pools. The plain one hands out slots of one block from a last-in
 * first-out free stack and answers own and holds queries. The locked one's tryAllocate gives null
 * when empty and loses no slots under threads. The chained one appends overflow pools when full,
 * and its free reports whether the chain owns the address. The death tests rely on the plain
 * pool's assertions stopping the process on an empty pool, a foreign or interior address, or a
 * slot given back twice.
 */
#include "common/fixed_size_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// Turns a pointer into an integer so distances between slots can be measured in bytes.
std::uintptr_t address(const void* item) {
    return reinterpret_cast<std::uintptr_t>(item);
}

TEST(FixedSizePoolTest, FreshPoolHandsOutItsLastSlotFirstAndReusesLastInFirstOut) {
    auto pool = std::make_unique<FixedSizePool<8, 128>>();
    std::vector<void*> items;
    // A fresh pool of 128 slots of 8 bytes gives its highest slot first, then each next one 8
    // bytes lower, so consecutive addresses differ by exactly 8.
    for (int i = 0; i < 128; ++i) {
        items.push_back(pool->allocate());
    }
    EXPECT_FALSE(pool->hasFreeSlot());
    for (std::size_t i = 1; i < items.size(); ++i) {
        EXPECT_EQ(address(items[i - 1]) - address(items[i]), 8u) << i;
    }
    pool->free(items[5]);
    pool->free(items[9]);
    // Slot 9 was freed last, so it comes back first, and slot 5 follows.
    EXPECT_EQ(pool->allocate(), items[9]);
    EXPECT_EQ(pool->allocate(), items[5]);
}

TEST(FixedSizePoolTest, OwnsExactlyTheStartsOfItsSlots) {
    FixedSizePool<24, 4> pool;
    FixedSizePool<24, 4> other;
    void* last = pool.allocate();  // the slot at the end of the block
    const auto* bytes = static_cast<const std::byte*>(last);
    EXPECT_TRUE(pool.own(last));
    // With 4 slots of 24 bytes, the first slot starts 3 slot sizes below the last one.
    EXPECT_TRUE(pool.own(bytes - 3 * 24));
    EXPECT_FALSE(pool.own(bytes + 24));
    EXPECT_FALSE(pool.own(bytes + 1));
    // holds accepts any byte inside the block, while own accepts only slot starts; one byte past
    // the last slot is outside both.
    EXPECT_TRUE(pool.holds(bytes + 1));
    EXPECT_TRUE(pool.holds(bytes + 23));
    EXPECT_FALSE(pool.holds(bytes + 24));
    EXPECT_FALSE(pool.own(other.allocate()));
}

TEST(FixedSizePoolTest, FreeSlotsCountDownAndUp) {
    FixedSizePool<16, 3> pool;
    EXPECT_EQ(pool.freeSlots(), 3u);
    void* a = pool.allocate();
    void* b = pool.allocate();
    EXPECT_EQ(pool.freeSlots(), 1u);
    // The third allocation empties the pool, and a slot in use is never on the free stack.
    EXPECT_FALSE(pool.isInFreeStack(pool.allocate()));
    pool.free(a);
    EXPECT_TRUE(pool.isInFreeStack(a));
    EXPECT_FALSE(pool.isInFreeStack(b));
    EXPECT_EQ(pool.freeSlots(), 1u);
}

TEST(FixedSizePoolDeathTest, TakingFromAnEmptyPoolStops) {
    FixedSizePool<8, 2> pool;
    pool.allocate();
    pool.allocate();
    // With both slots taken, a third allocation trips the assertion on the free count.
    EXPECT_DEATH(pool.allocate(), "Assertion failed: available_items >= 0");
}

TEST(FixedSizePoolDeathTest, GivingBackAForeignOrInteriorAddressStops) {
    FixedSizePool<8, 2> pool;
    FixedSizePool<8, 2> other;
    auto* item = static_cast<std::byte*>(pool.allocate());
    EXPECT_DEATH(pool.free(other.allocate()), "Assertion failed: own\\( item \\)");
    // Four bytes into an 8-byte slot lies inside the block but is no slot start, so own rejects it
    // just as it rejects the other pool's address.
    EXPECT_DEATH(pool.free(item + 4), "Assertion failed: own\\( item \\)");
}

TEST(FixedSizePoolDeathTest, GivingBackAFreeSlotStops) {
    FixedSizePool<8, 2> pool;
    void* first = pool.allocate();
    void* second = pool.allocate();
    pool.free(first);
    EXPECT_DEATH(pool.free(first), "Assertion failed: !isInFreeStack\\( item \\)");
    // With every slot free the stack-size check passes and the free-stack check stops it.
    pool.free(second);
    EXPECT_DEATH(pool.free(second), "Assertion failed: !isInFreeStack\\( item \\)");
}

TEST(LockedFixedSizePoolTest, TryAllocateGivesNullWhenEmpty) {
    LockedFixedSizePool<48, 2> pool;
    void* a = pool.tryAllocate();
    void* b = pool.tryAllocate();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both slots are taken, so the third try gets null; freeing one makes it the next slot handed
    // out.
    EXPECT_EQ(pool.tryAllocate(), nullptr);
    pool.free(a);
    EXPECT_EQ(pool.allocate(), a);
}

TEST(LockedFixedSizePoolTest, ThreadsShareTheSlotsWithoutLosingAny) {
    constexpr int kThreads = 4;
    LockedFixedSizePool<48, 60> pool;
    auto worker = [&] {
        for (int round = 0; round < 2000; ++round) {
            void* item = pool.tryAllocate();
            if (item != nullptr) {
                static_cast<int*>(item)[0] = round;
                pool.free(item);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(worker);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<void*> all;
    // Once the threads are done, draining the pool must yield all 60 distinct slots, so the
    // concurrent frees lost none and handed none out twice.
    while (void* item = pool.tryAllocate()) {
        all.insert(item);
    }
    EXPECT_EQ(all.size(), 60u);
}

TEST(ChainedFixedSizePoolTest, FullPoolChainsOverflowPools) {
    auto pool = std::make_unique<ChainedFixedSizePool<8, 128>>();
    std::vector<void*> items;
    for (int i = 0; i < 128; ++i) {
        items.push_back(pool->allocate());
    }
    EXPECT_EQ(pool->chainLength(), 1u);
    // The 129th request finds the first pool full and appends a second; the 257th appends a third.
    items.push_back(pool->allocate());
    EXPECT_EQ(pool->chainLength(), 2u);
    for (int i = 129; i < 256; ++i) {
        items.push_back(pool->allocate());
    }
    EXPECT_EQ(pool->chainLength(), 2u);
    items.push_back(pool->allocate());
    EXPECT_EQ(pool->chainLength(), 3u);
    EXPECT_EQ(std::set<void*>(items.begin(), items.end()).size(), items.size());

    // An address in an overflow pool is found through the chain and reused from there.
    void* overflowItem = items[200];
    EXPECT_TRUE(pool->free(overflowItem));
    EXPECT_EQ(pool->allocate(), overflowItem);
    EXPECT_EQ(pool->chainLength(), 3u);
}

TEST(ChainedFixedSizePoolTest, FreeAnswersWhetherTheChainOwnsTheAddress) {
    auto small = std::make_unique<ChainedFixedSizePool<8, 128>>();
    auto large = std::make_unique<ChainedFixedSizePool<16, 128>>();
    void* item = large->allocate();
    // The 16-byte chain's address is in no pool of the 8-byte chain, so its free returns false.
    EXPECT_FALSE(small->free(item));
    EXPECT_FALSE(small->holds(item));
    EXPECT_TRUE(large->holds(item));
    // holds covers every byte of a slot, here the last of 16.
    EXPECT_TRUE(large->holds(static_cast<std::byte*>(item) + 15));
    EXPECT_TRUE(large->free(item));
    EXPECT_FALSE(large->holds(nullptr));
}

TEST(ChainedFixedSizePoolTest, ThreadsAllocateAndFreeAcrossTheChain) {
    constexpr int kThreads = 4;
    constexpr int kItemsPerThread = 300;
    auto pool = std::make_unique<ChainedFixedSizePool<32, 128>>();
    std::vector<std::vector<void*>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kItemsPerThread; ++i) {
                void* item = pool->allocate();
                *static_cast<int*>(item) = t;
                taken[t].push_back(item);
                // Frees happen at i = 0, 3, ..., 297, which is 100 of 300 per thread, leaving 200
                // each and 800 in all, as the later size check expects.
                if (i % 3 == 0) {
                    EXPECT_TRUE(pool->free(taken[t].front()));
                    taken[t].erase(taken[t].begin());
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<void*> all;
    for (int t = 0; t < kThreads; ++t) {
        for (void* item : taken[t]) {
            EXPECT_EQ(*static_cast<int*>(item), t);
            all.insert(item);
        }
    }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * (kItemsPerThread * 2 / 3)));
    for (void* item : all) {
        EXPECT_TRUE(pool->free(item));
    }
}

}  // namespace
