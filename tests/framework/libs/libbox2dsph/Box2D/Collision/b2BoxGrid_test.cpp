#include "Box2D/Collision/b2BoxGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "framework/libs/libbox2dsph/Box2D/Collision/boxes.h"

namespace {

struct GridBox {
    b2AABB box;
    bool marked;
    bool fluid;
};

using Pairs = std::vector<std::pair<int32, int32>>;

// The grid's pairs, in the order it hands them over; the ids are the boxes' indices.
Pairs GridPairs(b2BoxGrid& grid, const std::vector<GridBox>& boxes) {
    grid.Clear();
    for (int32 id = 0; id < static_cast<int32>(boxes.size()); ++id) {
        grid.Add(boxes[id].box, id, boxes[id].marked, boxes[id].fluid);
    }
    int64 work = 0;
    EXPECT_TRUE(grid.Bin(&work));
    Pairs pairs;
    grid.ForEachMarkedPair([&](int32 idA, int32 idB) { pairs.emplace_back(idA, idB); });
    return pairs;
}

// Every two boxes that overlap, not both fluid, one of them marked: the marked one first, the
// smaller id first when both are.
Pairs BruteForcePairs(const std::vector<GridBox>& boxes) {
    Pairs pairs;
    for (int32 a = 0; a < static_cast<int32>(boxes.size()); ++a) {
        for (int32 b = a + 1; b < static_cast<int32>(boxes.size()); ++b) {
            if ((boxes[a].fluid && boxes[b].fluid) || (!boxes[a].marked && !boxes[b].marked) ||
                !b2TestOverlap(boxes[a].box, boxes[b].box)) {
                continue;
            }
            pairs.emplace_back(boxes[a].marked ? std::pair(a, b) : std::pair(b, a));
        }
    }
    return pairs;
}

Pairs Sorted(Pairs pairs) {
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// A layout of boxes: a crowd of small ones of mixed sizes, and some far larger.
struct Layout {
    const char* name;
    int boxes;
    float32 width;  // the area the small boxes lie in
    float32 height;
    int largeEvery;  // every how many-th box is a wall-sized one (0: none)
    int markedEvery;
    int fluidEvery;  // every how many-th box is not fluid (0: none is fluid)
};

class BoxGridLayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(BoxGridLayoutTest, FindsEveryMarkedOverlapOnceWithTheMarkedBoxFirst) {
    const Layout& layout = GetParam();
    std::mt19937 rng(11);
    const auto uniform = [&rng](float32 low, float32 high) {
        return std::uniform_real_distribution<float32>(low, high)(rng);
    };
    std::vector<GridBox> boxes;
    for (int i = 0; i < layout.boxes; ++i) {
        const float32 x = uniform(0.0f, layout.width);
        const float32 y = uniform(0.0f, layout.height);
        const bool large = layout.largeEvery > 0 && i % layout.largeEvery == 0;
        const float32 w = large ? uniform(2.0f, 8.0f) : uniform(0.05f, 0.4f);
        const float32 h = large ? uniform(0.1f, 3.0f) : uniform(0.05f, 0.4f);
        boxes.push_back({Box(x, y, x + w, y + h), (i + 1) % layout.markedEvery == 0,
                         layout.fluidEvery > 0 && i % layout.fluidEvery != 0});
    }
    b2BoxGrid grid;
    const Pairs pairs = GridPairs(grid, boxes);
    EXPECT_EQ(Sorted(pairs), Sorted(BruteForcePairs(boxes)));
    // Found once: no pair twice, in either order.
    Pairs unordered;
    for (const auto& [a, b] : pairs) {
        unordered.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(unordered.begin(), unordered.end());
    EXPECT_EQ(std::adjacent_find(unordered.begin(), unordered.end()), unordered.end());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BoxGridLayoutTest,
    testing::Values(Layout{"AllMarkedInASquare", 400, 4.0f, 4.0f, 0, 1, 0},
                    Layout{"AFewMarkedInAWideRow", 400, 40.0f, 0.5f, 0, 9, 0},
                    Layout{"WallsAmongSmallBoxes", 400, 6.0f, 6.0f, 25, 3, 0},
                    Layout{"MarkedWallsOnly", 300, 6.0f, 6.0f, 10, 10, 0},
                    Layout{"APoolOfFluid", 400, 3.0f, 3.0f, 0, 2, 7},
                    Layout{"OnlyParticlesMarkedAmongWalls", 400, 3.0f, 3.0f, 25, 7, 7},
                    Layout{"AllInOneSpot", 50, 0.0f, 0.0f, 0, 4, 0}),
    [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

// Boxes far apart must not stretch the grid over the space between them, and still pair.
TEST(BoxGridTest, BoxesFarApartStillPairWithoutAGridOfTheSpanBetween) {
    const float32 far = 1e30f;
    const std::vector<GridBox> boxes = {{Box(0, 0, 1, 1), true, false},
                                        {Box(0.5f, 0.5f, 1.5f, 1.5f), false, false},
                                        {Box(far, far, far + 1e24f, far + 1e24f), true, false},
                                        {Box(far, far, far + 1e24f, far + 1e24f), false, false},
                                        {Box(-far, 0, -far + 1, 1), true, false}};
    b2BoxGrid grid;
    EXPECT_EQ(Sorted(GridPairs(grid, boxes)), Pairs({{0, 1}, {2, 3}}));
}

TEST(BoxGridTest, ABoxThatIsNotFiniteBinsNothing) {
    const float32 infinity = std::numeric_limits<float32>::infinity();
    for (const b2AABB& bad : {Box(0, 0, infinity, 1), Box(std::nanf(""), 0, 1, 1)}) {
        b2BoxGrid grid;
        grid.Add(Box(0, 0, 1, 1), 0, true, false);
        grid.Add(bad, 1, true, false);
        int64 work = 0;
        EXPECT_FALSE(grid.Bin(&work));
        int calls = 0;
        grid.ForEachMarkedPair([&](int32, int32) { ++calls; });
        EXPECT_EQ(calls, 0);
    }
}

TEST(BoxGridTest, ANewSetForgetsTheLastOne) {
    b2BoxGrid grid;
    EXPECT_EQ(GridPairs(grid, {{Box(0, 0, 1, 1), true, false}, {Box(0, 0, 1, 1), false, false}}),
              Pairs({{0, 1}}));
    EXPECT_EQ(GridPairs(grid, {{Box(0, 0, 1, 1), false, false}}), Pairs());
    EXPECT_EQ(GridPairs(grid, {}), Pairs());
}

}  // namespace
