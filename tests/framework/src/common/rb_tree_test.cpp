/*
 * Tests a red-black tree that keeps entries, duplicates included, in pooled nodes, with a shared
 * black sentinel standing for every empty leaf and for the root's parent. checkSubtree and
 * checkedKeys verify parent links, colours, equal black heights and sorted order, and the random
 * test compares the result with a multiset. Removal hands back a node the caller must release to
 * the pool. Erasing a node with two children moves its successor's entry into it and returns the
 * successor's node instead. RBTreeTestAccess reaches private steps so that their sentinel
 * assertions can be hit.
 */
#include "common/rb_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

// Reaches the tree's internal steps, whose guards cannot be hit through the interface.
struct RBTreeTestAccess {
    template <class Tree>
    static void insertSentinel(Tree& tree) {
        // Hands the sentinel itself to insertNode so that the z != nilLeaf assertion fires.
        tree.insertNode(tree.nilLeaf);
    }
    template <class Tree>
    static void rotateLeftAroundSentinel(Tree& tree) {
        tree.rotateLeft(tree.nilLeaf);
    }
    template <class Tree>
    static void rotateRightAroundSentinel(Tree& tree) {
        tree.rotateRight(tree.nilLeaf);
    }
};

namespace {

using IntTree = RBTree<int>;
using Colour = IntTree::Colour;

// Checks order, links and the red-black rules below `node`; returns its black height.
template <class Tree>
int checkSubtree(const Tree& tree, typename Tree::Node* node, std::vector<int>& keys) {
    using Node = typename Tree::Node;
    Node* nil = tree.getNilLeaf();
    // The sentinel counts as one black node, so below any leaf the black height is 1.
    if (node == nil) {
        return 1;
    }
    for (Node* child : {node->left, node->right}) {
        if (child != nil) {
            EXPECT_EQ(child->parent, node);
            // Sentinel children are skipped here, since the sentinel is black anyway.
            if (node->colour == Tree::Colour::red) {
                EXPECT_EQ(child->colour, Tree::Colour::black) << "red node with a red child";
            }
        }
    }
    const int left = checkSubtree(tree, node->left, keys);
    // Pushing between the two recursive calls collects entries in order, so a sorted result proves
    // the search order.
    keys.push_back(node->entry);
    const int right = checkSubtree(tree, node->right, keys);
    EXPECT_EQ(left, right) << "unequal black heights below " << node->entry;
    // Both sides already have matching black heights, so either one plus this node's own black
    // count gives the height here.
    return left + (node->colour == Tree::Colour::black ? 1 : 0);
}

// The tree's entries in order, after checking every red-black rule.
std::vector<int> checkedKeys(const IntTree& tree) {
    std::vector<int> keys;
    EXPECT_EQ(tree.getRoot()->colour, Colour::black);
    EXPECT_EQ(tree.getNilLeaf()->colour, Colour::black);
    if (tree.getRoot() != tree.getNilLeaf()) {
        // Only a non-empty tree has a real root whose parent can be checked; in an empty one the
        // root is the sentinel.
        EXPECT_EQ(tree.getRoot()->parent, tree.getNilLeaf());
    }
    checkSubtree(tree, tree.getRoot(), keys);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    return keys;
}

int height(const IntTree& tree, IntTree::Node* node) {
    if (node == tree.getNilLeaf()) {
        return 0;
    }
    // Counts nodes on the longest path; the sentinel adds nothing.
    return 1 + std::max(height(tree, node->left), height(tree, node->right));
}

TEST(RBTreeTest, AscendingInsertsStayBalanced) {
    auto tree = std::make_unique<IntTree>();
    for (int i = 1; i <= 1000; ++i) {
        tree->insert(i);
    }
    const std::vector<int> keys = checkedKeys(*tree);
    ASSERT_EQ(keys.size(), 1000u);
    EXPECT_EQ(keys.front(), 1);
    EXPECT_EQ(keys.back(), 1000);
    // A red-black tree of n nodes is at most 2 log2(n + 1) high, about 19.9 for 1,000.
    EXPECT_LE(height(*tree, tree->getRoot()), 2 * std::log2(1000 + 1));
}

TEST(RBTreeTest, RandomInsertsAndRemovalsKeepTheRules) {
    auto tree = std::make_unique<IntTree>();
    // A multiset, because values repeat; each remove takes one copy from both.
    std::multiset<int> model;
    std::mt19937 random(99);
    std::uniform_int_distribution<int> values(0, 200);
    for (int step = 0; step < 3000; ++step) {
        const int value = values(random);
        // About two steps in three insert, and one in three removes.
        if (random() % 3 != 0) {
            tree->insert(value);
            model.insert(value);
        } else {
            IntTree::Node* removed = tree->remove(value);
            const auto found = model.find(value);
            EXPECT_EQ(removed != nullptr, found != model.end()) << value;
            if (removed != nullptr) {
                model.erase(found);
                // A removed node still belongs to the pool and goes back through release.
                tree->release(removed);
            }
        }
        if (step % 100 == 0) {
            EXPECT_EQ(checkedKeys(*tree), std::vector<int>(model.begin(), model.end()));
        }
    }
    EXPECT_EQ(checkedKeys(*tree), std::vector<int>(model.begin(), model.end()));
}

TEST(RBTreeTest, EqualEntriesAreAllKeptAndRemovedOneByOne) {
    IntTree tree;
    for (int value : {5, 3, 5, 8, 5, 1}) {
        tree.insert(value);
    }
    IntTree::Node* found = tree.find(5);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->entry, 5);
    for (int i = 0; i < 3; ++i) {
        IntTree::Node* removed = tree.remove(5);
        ASSERT_NE(removed, nullptr) << i;
        tree.release(removed);
    }
    // Three 5s were inserted, so a fourth remove finds none.
    EXPECT_EQ(tree.remove(5), nullptr);
    EXPECT_EQ(tree.find(5), nullptr);
    EXPECT_EQ(checkedKeys(tree), (std::vector<int>{1, 3, 8}));
}

TEST(RBTreeTest, SuccessorWalksInOrderAndEndsAtTheSentinel) {
    IntTree tree;
    for (int value : {40, 20, 60, 10, 30, 50, 70}) {
        tree.insert(value);
    }
    IntTree::Node* node = tree.find(10);
    std::vector<int> walked;
    while (node != tree.getNilLeaf()) {
        walked.push_back(node->entry);
        // After 70, the largest entry, successor returns the sentinel, which ends the loop.
        node = tree.successor(node);
    }
    EXPECT_EQ(walked, (std::vector<int>{10, 20, 30, 40, 50, 60, 70}));
}

struct Glyph {
    int key;
    // A shared pointer, so its use count shows how many copies of an entry exist.
    std::shared_ptr<int> texture;
};

struct GlyphLess {
    bool operator()(const Glyph& a, const Glyph& b) const { return a.key < b.key; }
};

TEST(RBTreeTest, ErasingANodeWithTwoChildrenReturnsItsSuccessorsNode) {
    RBTree<Glyph, GlyphLess> tree;
    std::vector<std::shared_ptr<int>> textures;
    for (int key : {20, 10, 30, 25, 35}) {
        textures.push_back(std::make_shared<int>(key));
        tree.insert({key, textures.back()});
    }
    auto* z = tree.find({20, nullptr});
    ASSERT_NE(z->left, tree.getNilLeaf());
    ASSERT_NE(z->right, tree.getNilLeaf());
    const std::shared_ptr<int>& successorTexture = textures[3];  // key 25

    // Node 20 has two children, so its successor 25's entry is copied into z, and the successor's
    // node y is unlinked and returned.
    auto* y = tree.erase(z);
    EXPECT_NE(y, z);
    EXPECT_EQ(y->entry.key, 25);
    EXPECT_EQ(z->entry.key, 25);
    EXPECT_EQ(z->entry.texture, successorTexture);
    EXPECT_EQ(successorTexture.use_count(), 3);  // the list, z and the node that left
    // z's old entry, key 20, was overwritten, leaving only the list's copy.
    EXPECT_EQ(textures[0].use_count(), 1);       // the erased entry's copy is gone
    EXPECT_EQ(tree.find({20, nullptr}), nullptr);
    tree.release(y);
    // Releasing y destroys its copy of the entry.
    EXPECT_EQ(successorTexture.use_count(), 2);

    // Emptied, so no entry is left holding a texture.
    for (int key : {10, 25, 30, 35}) {
        tree.release(tree.remove({key, nullptr}));
    }
    EXPECT_EQ(tree.getRoot(), tree.getNilLeaf());
    EXPECT_EQ(successorTexture.use_count(), 1);
}

TEST(RBTreeTest, ErasingEveryNodeInAnyOrderEmptiesTheTree) {
    for (unsigned seed : {1u, 2u, 3u}) {
        auto tree = std::make_unique<IntTree>();
        for (int i = 0; i < 300; ++i) {
            tree->insert(i);
        }
        std::vector<int> order(300);
        for (int i = 0; i < 300; ++i) {
            order[i] = i;
        }
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        for (int value : order) {
            tree->release(tree->erase(tree->find(value)));
        }
        EXPECT_EQ(tree->getRoot(), tree->getNilLeaf()) << seed;
        // 301 nodes, counting the sentinel, need 3 blocks of 128, and the pool keeps them after
        // the tree empties.
        EXPECT_EQ(tree->getNodePool().blockCount(), 3u);  // blocks are kept
    }
}

TEST(RBTreeTest, SentinelTakesOneNodeSoThe128thEntryAppendsABlock) {
    auto tree = std::make_unique<IntTree>();
    for (int i = 0; i < 127; ++i) {
        tree->insert(i);
    }
    EXPECT_EQ(tree->getNodePool().blockCount(), 1u);
    // 127 entries plus the sentinel fill 128 nodes, so the 128th entry needs a second block.
    tree->insert(127);
    EXPECT_EQ(tree->getNodePool().blockCount(), 2u);
}

TEST(RBTreeDeathTest, InsertingTheSentinelStops) {
    IntTree tree;
    tree.insert(1);
    EXPECT_DEATH(RBTreeTestAccess::insertSentinel(tree), "Assertion failed: z != nilLeaf");
}

TEST(RBTreeDeathTest, RotatingAroundTheSentinelStops) {
    IntTree tree;
    EXPECT_DEATH(RBTreeTestAccess::rotateLeftAroundSentinel(tree),
                 "Assertion failed: x != nilLeaf");
    EXPECT_DEATH(RBTreeTestAccess::rotateRightAroundSentinel(tree),
                 "Assertion failed: x != nilLeaf");
}

TEST(RBTreeDeathTest, GivingBackANodeOfAnotherTreeStops) {
    IntTree tree;
    IntTree other;
    IntTree::Node* foreign = other.insert(3);
    // The node came from the other tree's pool, so this tree's pool finds it unmanaged.
    EXPECT_DEATH(tree.release(foreign),
                 "false && \"ResizablePool: requested free for an unmanaged item\"");
}

}  // namespace
