/*
 * Checks b2StackAllocator by the layout of the blocks it returns. Live blocks lie back to back in
 * its fixed buffer, space is reused once freed, each block is aligned for any type, requests that
 * do not fit go to the heap, and GetMaxAllocation tracks the peak. Frees must come in reverse
 * order of allocation. The death tests show the assertions that enforce this order, the limit on
 * live entries and emptiness at destruction.
 */
#include "Box2D/Common/b2StackAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// True when second begins exactly where a block of size bytes starting at first ends.
bool Adjacent(const void* first, int32 size, const void* second) {
    return static_cast<const char*>(first) + size == static_cast<const char*>(second);
}

TEST(b2StackAllocatorTest, AllocationsStackAndFreeInReverseOrder) {
    b2StackAllocator stack;
    void* a = stack.Allocate(64);
    void* b = stack.Allocate(128);
    EXPECT_TRUE(Adjacent(a, 64, b));
    // The peak is the total of the live blocks: 64 + 128.
    EXPECT_EQ(stack.GetMaxAllocation(), 192);
    stack.Free(b);
    // Freed room is reused.
    void* c = stack.Allocate(32);
    // b was on top, so the smaller block takes its place.
    EXPECT_EQ(c, b);
    stack.Free(c);
    stack.Free(a);
    // The peak is kept after everything is freed.
    EXPECT_EQ(stack.GetMaxAllocation(), 192);
}

TEST(b2StackAllocatorTest, EveryBlockIsAlignedForAnyType) {
    b2StackAllocator stack;
    void* a = stack.Allocate(3);
    void* b = stack.Allocate(8);
    // b follows a 3-byte block, so the alignment must come from padding a's block, not from where
    // a happened to land.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
    stack.Free(b);
    stack.Free(a);
}

TEST(b2StackAllocatorTest, WhatDoesNotFitContinuesOnTheHeap) {
    b2StackAllocator stack;
    // Two such blocks exceed b2_stackSize by 32 bytes, so the second cannot fit in the buffer.
    const int32 half = b2_stackSize / 2 + 16;
    auto* first = static_cast<unsigned char*>(stack.Allocate(half));
    auto* second = static_cast<unsigned char*>(stack.Allocate(half));
    EXPECT_FALSE(Adjacent(first, half, second));
    // Both blocks are whole (the address sanitizer checks every byte).
    std::memset(first, 1, half);
    std::memset(second, 2, half);
    // The peak counts the heap block as well.
    EXPECT_EQ(stack.GetMaxAllocation(), 2 * half);
    stack.Free(second);
    stack.Free(first);
    // The buffer is whole again: the next allocation starts where the first did.
    void* again = stack.Allocate(16);
    // With both freed, the buffer index is back at its start.
    EXPECT_EQ(again, first);
    stack.Free(again);
}

// The scratch arrays of one busy step with 4,200 bodies, allocated as the world's solve holds
// them at once: island bodies, contacts and joints, the search stack, and the contact
// constraints of the largest island. They must all stay in the buffer.
TEST(b2StackAllocatorTest, ABusyStepStaysInTheBuffer) {
    constexpr int32 bodies = 4200;
    constexpr int32 contacts = 60000;
    constexpr int32 joints = 64;
    constexpr int32 largestIslandConstraintBytes = 600 * 200;
    const int32 sizes[] = {
        bodies * static_cast<int32>(sizeof(void*)),
        contacts * static_cast<int32>(sizeof(void*)),
        joints * static_cast<int32>(sizeof(void*)),
        bodies * static_cast<int32>(sizeof(void*)),
        largestIslandConstraintBytes,
    };

    b2StackAllocator stack;
    std::vector<void*> blocks;
    for (const int32 size : sizes) {
        void* block = stack.Allocate(size);
        if (!blocks.empty()) {
            // blocks does not hold the new block yet, so blocks.size() - 1 indexes the size of the
            // previous one.
            const int32 previous = sizes[blocks.size() - 1];
            EXPECT_TRUE(Adjacent(blocks.back(), previous, block)) << size;
        }
        blocks.push_back(block);
    }
    // Frees must mirror allocation order, so the blocks are released from the top down.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        stack.Free(*it);
    }
}

TEST(b2StackAllocatorDeathTest, The33rdLiveAllocationBreaksAnInvariant) {
    EXPECT_DEATH(
        {
            b2StackAllocator stack;
            for (int32 i = 0; i < 33; ++i) {
                stack.Allocate(16);
            }
        },
        "Assertion failed: m_entryCount < b2_maxStackEntries");
}

TEST(b2StackAllocatorDeathTest, FreesOutOfOrderBreakAnInvariant) {
    EXPECT_DEATH(
        {
            b2StackAllocator stack;
            void* a = stack.Allocate(16);
            stack.Allocate(16);
            stack.Free(a);
        },
        "Assertion failed: p == entry->data");
    EXPECT_DEATH(
        {
            b2StackAllocator stack;
            int32 x = 0;
            stack.Free(&x);
        },
        "Assertion failed: m_entryCount > 0");
}

TEST(b2StackAllocatorDeathTest, DestroyingWithLiveAllocationsBreaksAnInvariant) {
    EXPECT_DEATH(
        {
            b2StackAllocator stack;
            stack.Allocate(16);
        },
        "Assertion failed: m_index == 0");
}

}  // namespace
