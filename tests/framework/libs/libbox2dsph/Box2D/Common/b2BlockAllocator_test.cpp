/*
 * Checks b2BlockAllocator through the addresses it hands out. The distance between two consecutive
 * blocks reveals which size class served a request, a jump in address shows that a chunk ran out,
 * and the order of reuse shows how the free list behaves. Every test frees each block with the
 * same size it was allocated with. The death tests rely on the allocator's assertions being
 * compiled in.
 */
#include "Box2D/Common/b2BlockAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The signed byte distance from first to second. It is negative when second lies below first in
// memory.
std::ptrdiff_t Stride(const void* first, const void* second) {
    return static_cast<const char*>(second) - static_cast<const char*>(first);
}

TEST(b2BlockAllocatorTest, RequestsGoToTheSmallestClassThatHoldsThem) {
    // Consecutive blocks of a fresh class are neighbours in their chunk, so their distance is
    // the class size.
    const std::pair<int32, std::ptrdiff_t> cases[] = {
        {1, 16},    {16, 16},   {17, 32},   {64, 64},   {65, 96},   {152, 160},
        {257, 320}, {448, 448}, {449, 512}, {513, 640}, {640, 640},
    };
    for (const auto& [size, blockSize] : cases) {
        b2BlockAllocator allocator;
        void* first = allocator.Allocate(size);
        void* second = allocator.Allocate(size);
        EXPECT_EQ(Stride(first, second), blockSize) << size;
        allocator.Free(second, size);
        allocator.Free(first, size);
    }
}

TEST(b2BlockAllocatorTest, A4096ByteChunkHolds256SmallestBlocks) {
    b2BlockAllocator allocator;
    std::vector<void*> blocks;
    for (int32 i = 0; i < 257; ++i) {
        blocks.push_back(allocator.Allocate(16));
    }
    // Starts at 1 because block 0 is the base. Blocks 0 to 255 fill 256 times 16, which is 4,096
    // bytes.
    for (int32 i = 1; i < 256; ++i) {
        EXPECT_EQ(Stride(blocks[0], blocks[i]), 16 * i);
    }
    // The 257th block comes from a second chunk.
    const std::ptrdiff_t offset = Stride(blocks[0], blocks[256]);
    // The new chunk may sit below or above the first one in memory, so either sign is accepted as
    // long as it lies outside the first chunk.
    EXPECT_TRUE(offset < 0 || offset >= b2_chunkSize);
    for (void* block : blocks) {
        allocator.Free(block, 16);
    }
}

TEST(b2BlockAllocatorTest, FreedBlockIsHandedOutNext) {
    b2BlockAllocator allocator;
    void* a = allocator.Allocate(100);
    void* b = allocator.Allocate(100);
    void* c = allocator.Allocate(100);
    allocator.Free(a, 100);
    allocator.Free(c, 100);
    // The free list is last in, first out: c was freed last, so it comes back first, and a comes
    // back after it.
    EXPECT_EQ(allocator.Allocate(100), c);
    EXPECT_EQ(allocator.Allocate(100), a);
    // Classes keep separate lists.
    allocator.Free(b, 100);
    // b goes back to the list of the class that holds 100 bytes, so a 32-byte request, served from
    // a smaller class, cannot receive it.
    EXPECT_NE(allocator.Allocate(32), b);
}

TEST(b2BlockAllocatorTest, BlocksSurviveTheGrowthOfTheChunkArray) {
    // 640-byte blocks fit six to a chunk: 774 of them need 129 chunks, one more than the chunk
    // array first holds.
    b2BlockAllocator allocator;
    constexpr int32 count = 129 * 6;
    std::vector<unsigned char*> blocks;
    for (int32 i = 0; i < count; ++i) {
        auto* block = static_cast<unsigned char*>(allocator.Allocate(b2_maxBlockSize));
        // Each block is filled with its index byte, so a block that moves or overlaps another
        // while the chunk array grows shows up as a wrong first or last byte.
        std::memset(block, i & 0xFF, b2_maxBlockSize);
        blocks.push_back(block);
    }
    for (int32 i = 0; i < count; ++i) {
        EXPECT_EQ(blocks[i][0], i & 0xFF);
        EXPECT_EQ(blocks[i][b2_maxBlockSize - 1], i & 0xFF);
    }
    for (unsigned char* block : blocks) {
        allocator.Free(block, b2_maxBlockSize);
    }
}

TEST(b2BlockAllocatorDeathTest, SizesOutsideTheClassesBreakAnInvariant) {
    b2BlockAllocator allocator;
    // 640 is the largest class in the table above, so 641 is out of range, and so is 0.
    EXPECT_DEATH(allocator.Allocate(0), "Assertion failed: 0 < size && size <= b2_maxBlockSize");
    EXPECT_DEATH(allocator.Allocate(641), "Assertion failed: 0 < size && size <= b2_maxBlockSize");
    void* block = allocator.Allocate(16);
    EXPECT_DEATH(allocator.Free(block, 1000),
                 "Assertion failed: 0 < size && size <= b2_maxBlockSize");
    allocator.Free(block, 16);
}

}  // namespace
