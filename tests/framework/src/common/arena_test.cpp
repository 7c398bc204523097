/*
 * Tests Arena over a caller's aligned stack buffer. Blocks are placed one after another with
 * alignment padding, and used and capacity report the bytes taken and available. Reset returns to
 * the buffer's start. Once the buffer is full, further blocks land in heap chunks and earlier
 * blocks stay where they are.
 */
#include "common/arena.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vantrel {
namespace {

// Two 8-byte fields make a 16-byte block.
struct Block {
    std::uint64_t a;
    std::uint64_t b;
};

TEST(ArenaTest, HandsOutBlocksInOrderUpToTheExactEnd) {
    alignas(Block) std::byte buffer[3 * sizeof(Block)];
    Arena arena(buffer, sizeof(buffer));
    // The arguments reach the fields in order, so b is 2. The other two blocks are made without
    // arguments.
    Block* first = arena.create<Block>(1u, 2u);
    Block* second = arena.create<Block>();
    Block* third = arena.create<Block>();
    EXPECT_EQ(static_cast<void*>(first), static_cast<void*>(buffer));
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    EXPECT_EQ(first->b, 2u);
    // Three 16-byte blocks take all 48 bytes, with none left over.
    EXPECT_EQ(arena.used(), arena.capacity());
}

TEST(ArenaTest, ResetGivesBackEveryBlock) {
    alignas(Block) std::byte buffer[2 * sizeof(Block)];
    Arena arena(buffer, sizeof(buffer));
    arena.create<Block>();
    arena.create<Block>();
    arena.reset();
    EXPECT_EQ(arena.used(), 0u);
    EXPECT_EQ(static_cast<void*>(arena.create<Block>()), static_cast<void*>(buffer));
}

TEST(ArenaTest, AlignsEachBlock) {
    alignas(Block) std::byte buffer[4 * sizeof(Block)];
    Arena arena(buffer, sizeof(buffer));
    // The char takes offset 0, and the block moves up to the next multiple of its alignment, so
    // used is that alignment plus 16.
    arena.create<char>('x');
    Block* block = arena.create<Block>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(Block), 0u);
    EXPECT_EQ(arena.used(), alignof(Block) + sizeof(Block));
}

// Past the buffer's end blocks come from the heap, each where it was made; a block larger than
// the buffer gets a chunk of its own; reset gives the chunks back and starts at the buffer again.
TEST(ArenaTest, RunningPastTheEndGoesOnInHeapChunks) {
    // 36 bytes: two blocks use 32, and the 4 left cannot hold a third.
    alignas(Block) std::byte buffer[2 * sizeof(Block) + 4];
    Arena arena(buffer, sizeof(buffer));
    Block* first = arena.create<Block>(1u, 2u);
    arena.create<Block>(3u, 4u);
    Block* third = arena.create<Block>(5u, 6u);
    const auto inBuffer = [&](const void* block) {
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        const auto start = reinterpret_cast<std::uintptr_t>(buffer);
        return at >= start && at < start + sizeof(buffer);
    };
    EXPECT_FALSE(inBuffer(third));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(third) % alignof(Block), 0u);
    // used counts the 4 skipped bytes: 36 + 16 = 52. Capacity reaching 72 shows that a heap chunk
    // the size of the buffer was added.
    EXPECT_EQ(arena.used(), sizeof(buffer) + sizeof(Block)) << "the buffer's last 4 bytes are left";
    EXPECT_EQ(arena.capacity(), 2 * sizeof(buffer));

    struct Large {
        Block blocks[4];
    };
    // Large is 64 bytes, more than the 36-byte chunk size, so it gets a chunk of its own.
    const Large* large = arena.create<Large>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % alignof(Large), 0u);
    Block* fourth = arena.create<Block>(7u, 8u);
    // The earlier blocks keep their values, so none moved when chunks were added.
    EXPECT_EQ(first->b, 2u);
    EXPECT_EQ(third->a, 5u);
    EXPECT_EQ(fourth->b, 8u);
    EXPECT_GE(arena.capacity(), 2 * sizeof(buffer) + sizeof(Large));

    arena.reset();
    EXPECT_EQ(arena.used(), 0u);
    // After reset only the buffer counts toward capacity.
    EXPECT_EQ(arena.capacity(), sizeof(buffer));
    EXPECT_EQ(static_cast<void*>(arena.create<Block>()), static_cast<void*>(buffer));
}

}  // namespace
}  // namespace vantrel
