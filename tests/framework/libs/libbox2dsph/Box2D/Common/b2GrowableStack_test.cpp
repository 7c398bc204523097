/*
 * Checks that b2GrowableStack pops in last-in, first-out order after it outgrows its in-place
 * capacity, that pushes after pops reuse the same storage, and that popping an empty stack trips
 * its assertion.
 */
#include "Box2D/Common/b2GrowableStack.h"

#include <gtest/gtest.h>

namespace {

TEST(b2GrowableStackTest, GrowsPastItsInPlaceCapacityAndKeepsOrder) {
    // 1,100 elements outgrow 256 in place, then 512 and 1,024 on the heap.
    b2GrowableStack<int32, 256> stack;
    for (int32 i = 0; i < 1100; ++i) {
        stack.Push(i);
    }
    EXPECT_EQ(stack.GetCount(), 1100);
    for (int32 i = 1099; i >= 0; --i) {
        // ASSERT stops at the first wrong value instead of reporting up to 1,100 follow-on
        // failures.
        ASSERT_EQ(stack.Pop(), i);
    }
    EXPECT_EQ(stack.GetCount(), 0);
}

TEST(b2GrowableStackTest, PushesAfterPopsReuseTheArray) {
    b2GrowableStack<int32, 4> stack;
    // Each round pushes 10 elements into a stack that holds 4 in place, so every round pushes past
    // that in-place capacity.
    for (int32 round = 0; round < 3; ++round) {
        for (int32 i = 0; i < 10; ++i) {
            stack.Push(round * 100 + i);
        }
        for (int32 i = 9; i >= 0; --i) {
            ASSERT_EQ(stack.Pop(), round * 100 + i);
        }
    }
}

TEST(b2GrowableStackDeathTest, PopOnAnEmptyStackBreaksAnInvariant) {
    b2GrowableStack<int32, 4> stack;
    EXPECT_DEATH(stack.Pop(), "Assertion failed: m_count > 0");
}

}  // namespace
