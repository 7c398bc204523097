#include "common/arena.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vantrel {
namespace {

struct Block {
    std::uint64_t a;
    std::uint64_t b;
};

TEST(ArenaTest, HandsOutBlocksInOrderUpToTheExactEnd) {
    alignas(Block) std::byte buffer[3 * sizeof(Block)];
    Arena arena(buffer, sizeof(buffer));
    Block* first = arena.create<Block>(1u, 2u);
    Block* second = arena.create<Block>();
    Block* third = arena.create<Block>();
    EXPECT_EQ(static_cast<void*>(first), static_cast<void*>(buffer));
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    EXPECT_EQ(first->b, 2u);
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
    arena.create<char>('x');
    Block* block = arena.create<Block>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(Block), 0u);
    EXPECT_EQ(arena.used(), alignof(Block) + sizeof(Block));
}

TEST(ArenaDeathTest, RunningPastTheEndIsABrokenInvariant) {
    alignas(Block) std::byte buffer[2 * sizeof(Block) + 4];
    Arena arena(buffer, sizeof(buffer));
    arena.create<Block>();
    arena.create<Block>();
    EXPECT_DEATH(arena.create<Block>(), "Assertion failed: nextMemoryBlock <= end\\(\\)");
}

}  // namespace
}  // namespace vantrel
