/*
 * Exercises the packing tree behind atlas pages. insert either returns the leaf that now holds a
 * rectangle, carving the free space around it into child strips, or returns null when nothing
 * fits. free marks a leaf unused and merges emptied siblings back into their parent. Each test
 * starts from a 256 x 256 root and releases the whole tree in TearDown.
 */
#include "graphics/texture_atlas_node.h"

#include <gtest/gtest.h>

namespace vantrel::graphics {
namespace {

struct Box {
    float x, y, width, height;
    bool operator==(const Box&) const = default;
};

Box boxOf(const TextureAtlasNode* node) {
    return {node->x, node->y, node->width, node->height};
}

class AtlasTreeTest : public testing::Test {
  protected:
    void SetUp() override {
        root_.width = 256;
        root_.height = 256;
    }
    void TearDown() override { root_.free(); }

    TextureAtlasNode root_;
};

TEST_F(AtlasTreeTest, NeighboursLandSideBySide) {
    TextureAtlasNode* first = root_.insert(5, 5);
    // Both 5 x 5 boxes land in the 256 x 5 strip cut off for the first one, the second just right
    // of it.
    TextureAtlasNode* second = root_.insert(5, 5);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(boxOf(first), (Box{0, 0, 5, 5}));
    EXPECT_EQ(boxOf(second), (Box{5, 0, 5, 5}));
}

TEST_F(AtlasTreeTest, TieAndTallLeftoverCutHorizontallyFirst) {
    // dw 244 is not greater than dh 250: a 256 x 6 strip first, then 12 x 6 out of it.
    TextureAtlasNode* node = root_.insert(12, 6);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(boxOf(root_.firstChild), (Box{0, 0, 256, 6}));
    EXPECT_EQ(boxOf(root_.secondChild), (Box{0, 6, 256, 250}));
    EXPECT_EQ(node->parent, root_.firstChild);
    EXPECT_EQ(boxOf(node), (Box{0, 0, 12, 6}));
    EXPECT_EQ(boxOf(root_.firstChild->secondChild), (Box{12, 0, 244, 6}));
}

TEST_F(AtlasTreeTest, WideLeftoverCutsVerticallyFirst) {
    // With a 64-high root, the leftover is 246 wide and 44 high. Since it is wider than high, a 10
    // x 64 column is cut first and the box is taken from its top.
    root_.height = 64;
    TextureAtlasNode* node = root_.insert(10, 20);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(boxOf(root_.firstChild), (Box{0, 0, 10, 64}));
    EXPECT_EQ(boxOf(root_.secondChild), (Box{10, 0, 246, 64}));
    EXPECT_EQ(boxOf(node), (Box{0, 0, 10, 20}));
}

TEST_F(AtlasTreeTest, RefusesWhatDoesNotFitAndTakesAnExactFitWhole) {
    EXPECT_EQ(root_.insert(257, 1), nullptr);
    EXPECT_TRUE(root_.isLeaf());
    // An exact fit takes the root itself and leaves no room for even one pixel more.
    EXPECT_EQ(root_.insert(256, 256), &root_);
    EXPECT_EQ(root_.insert(1, 1), nullptr);
}

TEST_F(AtlasTreeTest, FreeingBothNeighboursCollapsesTheirStripIntoOneLeaf) {
    TextureAtlasNode* first = root_.insert(5, 5);
    TextureAtlasNode* second = root_.insert(5, 5);
    // The first two boxes filled the top strip, so 12 x 12 goes into the 256 x 251 remainder at y
    // 5.
    TextureAtlasNode* kept = root_.insert(12, 12);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(boxOf(kept), (Box{0, 5, 12, 12}));

    // While its sibling is still used, the freed leaf stays in place and is handed back as it is.
    first->free();
    EXPECT_EQ(boxOf(second), (Box{5, 0, 5, 5}));
    EXPECT_TRUE(second->used);
    EXPECT_EQ(root_.insert(5, 5), first) << "the freed leaf is reused as it is";
    first->free();

    second->free();
    TextureAtlasNode* strip = root_.firstChild;
    EXPECT_TRUE(strip->isLeaf());
    EXPECT_FALSE(strip->used);
    EXPECT_EQ(boxOf(strip), (Box{0, 0, 256, 5}));
    EXPECT_EQ(root_.insert(256, 5), strip);
    EXPECT_TRUE(kept->used);
}

TEST_F(AtlasTreeTest, FreeingTheLastImageCollapsesUpToTheRoot) {
    TextureAtlasNode* node = root_.insert(5, 5);
    node->free();
    EXPECT_TRUE(root_.isLeaf());
    EXPECT_FALSE(root_.used);
}

}  // namespace
}  // namespace vantrel::graphics
