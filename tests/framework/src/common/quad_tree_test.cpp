#include "common/quad_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

using Report = std::pair<int, bool>;

// The tree covers x 0..160 and y 0..160 (top 160); quarters are 80, cells at level 3 are 20.
class QuadTreeTest : public testing::Test {
  protected:
    void SetUp() override {
        quadTreeArena().reset();
        reports.clear();
    }

    static void record(void* item, bool active) {
        reports.emplace_back(*static_cast<int*>(item), active);
    }

    // Files item i under rect (y the lower edge) as the level scene does.
    QuadTreeNode* insert(int i, const math::Rect& rect) {
        QuadTreeNode* node = root.findNode(rect);
        node->addItem(&ids[i]);
        return node;
    }

    static inline std::vector<Report> reports;
    int ids[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    QuadTreeNode root{0, 0.0f, 160.0f, 160.0f, 160.0f, &record};
};

TEST_F(QuadTreeTest, RectangleTheSizeOfAQuarterGoesIntoThatQuarter) {
    // Upper-left quarter: x 0..80, y 80..160.
    QuadTreeNode* node = root.findNode({0, 80, 80, 80});
    EXPECT_EQ(node, root.child(0));
    EXPECT_EQ(node->level(), 1);
    QuadTreeNode* lowerRight = root.findNode({80, 0, 80, 80});
    EXPECT_EQ(lowerRight, root.child(3));
    EXPECT_EQ(root.child(1), nullptr);
    EXPECT_EQ(root.child(2), nullptr);
}

TEST_F(QuadTreeTest, RectangleAcrossAMiddleLineStaysInTheParent) {
    EXPECT_EQ(root.findNode({70, 10, 20, 5}), &root);
    EXPECT_EQ(root.findNode({10, 75, 5, 10}), &root);
    EXPECT_EQ(root.child(0), nullptr);
    EXPECT_EQ(quadTreeArena().used(), 0u);
}

TEST_F(QuadTreeTest, SmallRectangleDescendsToTheDeepestLevelOnly) {
    // Lower-left corner cell, row 1 column 0 at every level.
    QuadTreeNode* node = root.findNode({1, 1, 0.5f, 0.5f});
    EXPECT_EQ(node->level(), QuadTreeNode::kDeepestLevel);
    EXPECT_EQ(node, root.child(2)->child(2)->child(2));
    // Children are reused, not made again.
    EXPECT_EQ(root.findNode({2, 2, 1, 1}), node);
}

TEST_F(QuadTreeTest, NewTreeIsActiveAndReportsItemsAtOnce) {
    insert(1, {1, 1, 1, 1});
    insert(2, {70, 10, 20, 5});
    EXPECT_EQ(reports, (std::vector<Report>{{1, true}, {2, true}}));
}

TEST_F(QuadTreeTest, ItemAddedToAnInactiveNodeIsReportedInactive) {
    QuadTreeNode* node = root.findNode({1, 1, 1, 1});
    node->setActive(false);
    node->addItem(&ids[3]);
    EXPECT_EQ(reports, (std::vector<Report>{{3, false}}));
}

TEST_F(QuadTreeTest, ActivationReportsOnlyNodesThatChange) {
    insert(0, {10, 140, 5, 5});     // upper-left quarter, deep
    insert(1, {130, 10, 5, 5});     // lower-right quarter, deep
    insert(2, {70, 70, 20, 20});    // root: straddles both middle lines
    insert(3, {100, 100, 10, 10});  // upper-right quarter, deep
    reports.clear();

    // View over the upper-left quarter (y is the upper edge here).
    root.activate({0, 160, 60, 60});
    EXPECT_EQ(reports, (std::vector<Report>{{3, false}, {1, false}}));

    reports.clear();
    root.activate({0, 160, 60, 60});
    EXPECT_TRUE(reports.empty());

    // Moving right into the upper-right quarter.
    reports.clear();
    root.activate({90, 160, 30, 70});
    EXPECT_EQ(reports, (std::vector<Report>{{0, false}, {3, true}}));
}

TEST_F(QuadTreeTest, TouchingAnEdgeDoesNotActivate) {
    insert(0, {130, 10, 5, 5});  // lower-right quarter: x 80..160, y 0..80
    root.activate({0, 160, 160, 160});
    reports.clear();

    // Ends exactly at x = 80: the lower-right quarter is only touched.
    root.activate({0, 160, 80, 160});
    EXPECT_EQ(reports, (std::vector<Report>{{0, false}}));
    // Starts exactly at the root's right edge: nothing overlaps.
    EXPECT_FALSE(root.intersects({160, 160, 10, 160}));
    EXPECT_FALSE(root.intersects({0, 0, 160, 10}));
    EXPECT_TRUE(root.intersects({159.5f, 160, 10, 160}));
}

TEST_F(QuadTreeTest, SetActiveReportsItemsInListOrder) {
    QuadTreeNode* node = root.findNode({1, 1, 1, 1});
    node->addItem(&ids[5]);
    node->addItem(&ids[4]);
    node->addItem(&ids[6]);
    reports.clear();
    root.setActiveRecursive(false);
    EXPECT_EQ(reports, (std::vector<Report>{{5, false}, {4, false}, {6, false}}));
}

TEST_F(QuadTreeTest, ArenaHoldsAWholeTreeAndAsManyItemsAsEverFitted) {
    // Every one of the 64 deepest cells, so all 84 child nodes exist.
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(root.findNode({column * 20.0f + 1, row * 20.0f + 1, 1, 1})->level(), 3);
        }
    }
    QuadTreeNode* node = root.findNode({1, 1, 1, 1});
    for (int i = 0; i < 16384 / 12; ++i) {
        node->addItem(&ids[0]);
    }
    EXPECT_EQ(quadTreeArena().used(), quadTreeArena().capacity());
}

// A level may file more items than the static arena holds (5,000 walls on a grid): the rest go
// on in heap chunks, children made after that among them, and every item is still reported.
TEST_F(QuadTreeTest, ATreeHoldsMoreItemsThanTheStaticArena) {
    constexpr int kItems = 5000;
    std::vector<int> many(kItems);
    for (int i = 0; i < kItems; ++i) {
        many[i] = i;
        // Two in three in the lower-left quarter's deepest cells, the rest in the root.
        QuadTreeNode* node = i % 3 == 2 ? root.findNode({70, 10, 20, 5})
                                        : root.findNode({(i % 4) * 20.0f + 1, 1, 1, 1});
        node->addItem(&many[i]);
    }
    EXPECT_GT(quadTreeArena().used(), 16384 / 12 * sizeof(QuadTreeItem));
    // Made after the static buffer was full.
    QuadTreeNode* late = root.findNode({141, 141, 1, 1});
    late->addItem(&ids[7]);
    EXPECT_EQ(root.child(1)->child(1)->child(1), late);

    reports.clear();
    root.setActiveRecursive(false);
    std::vector<int> reported;
    for (const auto& [item, active] : reports) {
        EXPECT_FALSE(active);
        reported.push_back(item);
    }
    std::vector<int> expected = many;
    expected.push_back(ids[7]);
    std::sort(reported.begin(), reported.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reported, expected);
}

}  // namespace
}  // namespace vantrel
