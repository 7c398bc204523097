/*
 * Checks SmallObjectAllocator, which rounds each request up to the smallest slot size among 8, 16,
 * 24, 32, 64, 128 and 256 bytes and passes larger requests to nedmalloc. A freed block returns to
 * its own class and is handed out again. Blocks from a class's overflow pools are traced back
 * through the chain. One shared instance serves every thread. Giving a block back twice, or giving
 * back null, stops on an assertion.
 */
#include "common/small_object_allocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "common/ned_malloc.h"
#include "hand_off_stress.h"

namespace {

TEST(SmallObjectAllocatorTest, RoutesEachSizeToTheSmallestClassThatFits) {
    auto allocator = std::make_unique<SmallObjectAllocator>();
    // Pairs of request size and expected slot size. Between 32 and 64 there is no class, so 33
    // gets 64; size 0 still takes an 8-byte slot; 257 and 5000 report 0 because they reach the
    // general allocator.
    const std::pair<std::size_t, std::size_t> cases[] = {
        {0, 8},     {1, 8},     {8, 8},     {9, 16},  {16, 16}, {17, 24},
        {24, 24},   {25, 32},   {32, 32},   {33, 64}, {64, 64}, {65, 128},
        {128, 128}, {129, 256}, {256, 256}, {257, 0}, {5000, 0}};
    for (const auto& [size, slotSize] : cases) {
        void* block = allocator->allocate(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(allocator->sizeClassOf(block), slotSize) << size;
        // Writes over the whole requested size to show the block is usable at that length.
        std::memset(block, 0xCD, size);
        allocator->deallocate(block);
    }
}

TEST(SmallObjectAllocatorTest, BlockGoesBackToItsClassAndIsHandedOutAgain) {
    auto allocator = std::make_unique<SmallObjectAllocator>();
    void* block = allocator->allocate(50);
    allocator->deallocate(block);
    // 50 and 40 both round up to the 64-byte class, so the block just freed is handed straight
    // back.
    EXPECT_EQ(allocator->allocate(40), block);
}

TEST(SmallObjectAllocatorTest, LargeBlockPassesEveryClassAndReachesTheGeneralAllocator) {
    // Runs on a fresh thread so that nedmalloc's per-thread cache holds only this block when it is
    // asked for 300 bytes again.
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
    // The 513 requests are meant to outgrow the 24-byte class's first pool, so the last block
    // comes from an overflow pool.
    for (int i = 0; i < 513; ++i) {
        blocks.push_back(allocator->allocate(24));
    }
    void* overflowBlock = blocks.back();
    EXPECT_EQ(allocator->sizeClassOf(overflowBlock), 24u);
    allocator->deallocate(overflowBlock);
    // 17 also rounds up to the 24-byte class, so getting the overflow block back shows
    // deallocation found its pool through the chain.
    EXPECT_EQ(allocator->allocate(17), overflowBlock);
}

TEST(SmallObjectAllocatorTest, InstanceIsOneObject) {
    SmallObjectAllocator* allocator = SmallObjectAllocator::instance();
    EXPECT_EQ(SmallObjectAllocator::instance(), allocator);
    void* block = allocator->allocate(12);
    // 12 rounds up to the 16-byte class.
    EXPECT_EQ(allocator->sizeClassOf(block), 16u);
    allocator->deallocate(block);
}

TEST(SmallObjectAllocatorTest, ThreadsShareTheClasses) {
    SmallObjectAllocator* allocator = SmallObjectAllocator::instance();
    vantrel::test::HandOffStress stress;
    stress.rounds = 3000;
    stress.smallestSize = 0;
    // Sizes from 0 to 400 span every class and also the general allocator; the fixed seed makes
    // every run repeat the same sequence.
    stress.largestSize = 400;
    stress.waiting = 200;
    stress.seed = 77;
    EXPECT_EQ(vantrel::test::runHandOffStress(
                  stress, [allocator](std::size_t size) { return allocator->allocate(size); },
                  [allocator](void* block) { allocator->deallocate(block); }),
              0);
}

TEST(SmallObjectAllocatorDeathTest, GivingBackABlockTwiceStops) {
    auto allocator = std::make_unique<SmallObjectAllocator>();
    void* block = allocator->allocate(100);
    allocator->deallocate(block);
    EXPECT_DEATH(allocator->deallocate(block), "Assertion failed: !isInFreeStack\\( item \\)");
}

TEST(SmallObjectAllocatorDeathTest, GivingBackNullStopsInTheGeneralAllocator) {
    auto allocator = std::make_unique<SmallObjectAllocator>();
    // Null belongs to no class, so it falls through to the general allocator, which asserts.
    EXPECT_DEATH(allocator->deallocate(nullptr), "Assertion failed: block != nullptr");
}

}  // namespace
