/*
 * Checks Rect::unite, which takes the smallest x and y and the largest x + width and y + height.
 * Empty and negative sizes get no special treatment.
 */
#include "math/rect.h"

#include <gtest/gtest.h>

namespace vantrel::math {
namespace {

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(RectTest, UniteCoversBoth) {
    expectRect(Rect::unite({0, 0, 10, 10}, {5, -5, 10, 10}), {0, -5, 15, 15});
    expectRect(Rect::unite({5, -5, 10, 10}, {0, 0, 10, 10}), {0, -5, 15, 15});
}

TEST(RectTest, UniteWithItselfIsUnchanged) {
    const Rect r{3.5f, -2.0f, 7.0f, 1.25f};
    expectRect(Rect::unite(r, r), r);
}

TEST(RectTest, ZeroRectangleAtOriginPullsUnionToOrigin) {
    // The empty rect still counts as a point at the origin, so the union spans 0..6 by 0..8.
    expectRect(Rect::unite({4, 6, 2, 2}, {}), {0, 0, 6, 8});
}

// The left edge is min(10, 0) = 0 and the right is max(5, 8) = 8, so the first rect's x of 10
// never widens the union.
TEST(RectTest, NegativeSizeEntersUnchanged) {
    // x + width of the first is 5, below the second's right edge.
    expectRect(Rect::unite({10, 0, -5, 1}, {0, 0, 8, 1}), {0, 0, 8, 1});
}

}  // namespace
}  // namespace vantrel::math
