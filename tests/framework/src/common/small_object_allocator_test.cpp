#include "common/small_object_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "common/ned_malloc.h"

namespace {

TEST(SmallObjectAllocatorTest, RoutesEachSizeToTheSmallestClassThatFits) {
    auto allocator = std::make_unique<SmallObjectAllocator>();
    const std::pair<std::size_t, std::size_t> cases[] = {
        {0, 8},     {1, 8},     {8, 8},     {9, 16},  {16, 16}, {17, 24},
        {24, 24},   {25, 32},   {32, 32},   {33, 64}, {64, 64}, {65, 128},
        {128, 128}, {129, 256}, {256, 256}, {257, 0}, {5000, 0}};
    for (const auto& [size, slotSize] : cases) {
        void* block = allocator->allocate(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(allocator->sizeClassOf(block), slotSize) << size;
        std::memset(block, 0xCD, size);
        allocator->deallocate(block);
    }
}

TEST(SmallObjectAllocatorTest, BlockGoesBackToItsClassAndIsHandedOutAgain) {
    auto allocator = std::make_unique<SmallObjectAllocator>();
    void* block = allocator->allocate(50);
    allocator->deallocate(block);
    EXPECT_EQ(allocator->allocate(40), block);
}

TEST(SmallObjectAllocatorTest, LargeBlockPassesEveryClassAndReachesTheGeneralAllocator) {
    std::thread([] {
        auto allocator = std::make_unique<SmallObjectAllocator>();
        void* block = allocator->allocate(300);
        allocator->deallocate(block);
        // nedfree put it in this thread's cache, where nedmalloc finds it.
        EXPECT_EQ(nedmalloc(300), block);
        nedfree(block);
    }).join();
}

TEST(SmallObjectAllocatorTest, OverflowPoolBlocksAreFoundThroughTheChain) {
    auto allocator = std::make_unique<SmallObjectAllocator>();
    std::vector<void*> blocks;
    for (int i = 0; i < 513; ++i) {
        blocks.push_back(allocator->allocate(24));
    }
    void* overflowBlock = blocks.back();
    EXPECT_EQ(allocator->sizeClassOf(overflowBlock), 24u);
    allocator->deallocate(overflowBlock);
    EXPECT_EQ(allocator->allocate(17), overflowBlock);
}

TEST(SmallObjectAllocatorTest, InstanceIsOneObject) {
    SmallObjectAllocator* allocator = SmallObjectAllocator::instance();
    EXPECT_EQ(SmallObjectAllocator::instance(), allocator);
    void* block = allocator->allocate(12);
    EXPECT_EQ(allocator->sizeClassOf(block), 16u);
    allocator->deallocate(block);
}

TEST(SmallObjectAllocatorTest, ThreadsShareTheClasses) {
    constexpr int kThreads = 4;
    SmallObjectAllocator* allocator = SmallObjectAllocator::instance();
    std::mutex handOffLock;
    std::vector<std::pair<unsigned char*, std::size_t>> handOff;
    std::atomic<int> corrupt{0};
    auto worker = [&](unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> sizes(0, 400);
        for (int round = 0; round < 3000; ++round) {
            const std::size_t size = sizes(random);
            auto* block = static_cast<unsigned char*>(allocator->allocate(size));
            std::memset(block, static_cast<int>(size & 0xFF), size);
            std::pair<unsigned char*, std::size_t> other{nullptr, 0};
            {
                const std::lock_guard guard(handOffLock);
                handOff.emplace_back(block, size);
                if (handOff.size() > 200) {
                    const std::size_t pick = random() % handOff.size();
                    other = handOff[pick];
                    handOff[pick] = handOff.back();
                    handOff.pop_back();
                }
            }
            if (other.first != nullptr) {
                const auto fill = static_cast<unsigned char>(other.second & 0xFF);
                if (!std::all_of(other.first, other.first + other.second,
                                 [fill](unsigned char c) { return c == fill; })) {
                    ++corrupt;
                }
                allocator->deallocate(other.first);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(worker, 77u + static_cast<unsigned>(i));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& [block, size] : handOff) {
        allocator->deallocate(block);
    }
    EXPECT_EQ(corrupt.load(), 0);
}

TEST(SmallObjectAllocatorDeathTest, GivingBackABlockTwiceStops) {
    auto allocator = std::make_unique<SmallObjectAllocator>();
    void* block = allocator->allocate(100);
    allocator->deallocate(block);
    EXPECT_DEATH(allocator->deallocate(block), "Assertion failed: !isInFreeStack\\( item \\)");
}

TEST(SmallObjectAllocatorDeathTest, GivingBackNullStopsInTheGeneralAllocator) {
    auto allocator = std::make_unique<SmallObjectAllocator>();
    EXPECT_DEATH(allocator->deallocate(nullptr), "Assertion failed: block != nullptr");
}

}  // namespace
