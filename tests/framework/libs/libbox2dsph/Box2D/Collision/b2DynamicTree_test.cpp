/*
 * Tests b2DynamicTree, a tree of fattened proxy boxes, for fat-box margins, node-array growth, id
 * reuse, queries and fluid marks. b2DynamicTreeInspector reads the tree's private nodes to check
 * links, leaf counts, box unions, fluid marks and the free list, and the random test calls
 * Validate after every step. Queries go through QueryAll, which collects every reported id into a
 * set, or through Query directly when a test needs the callback's return value or the count of
 * boxes tested. The expected boxes assume a margin of 0.02 on each side.
 */
#include "Box2D/Collision/b2DynamicTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "framework/libs/libbox2dsph/Box2D/Collision/boxes.h"

// Reads the tree's nodes to check its invariants.
class b2DynamicTreeInspector {
  public:
    // The tree is held by reference, so the inspector must not outlive it.
    explicit b2DynamicTreeInspector(const b2DynamicTree& tree) : m_tree(tree) {}

    int32 Root() const { return m_tree.m_root; }
    int32 Capacity() const { return m_tree.m_nodeCapacity; }
    const b2DynamicTreeNode& Node(int32 id) const { return m_tree.m_nodes[id]; }

    // Links, leaf counts, boxes (an inner node's box is exactly the union of its children's),
    // fluid marks (an inner node is marked exactly when both children are), node count and free
    // list; height receives the tree's height (a lone leaf has 0).
    testing::AssertionResult Validate(int32* height) const {
        std::ostringstream errors;
        int32 reached = 0;
        *height = Check(m_tree.m_root, b2_nullNode, &reached, errors);
        if (reached != m_tree.m_nodeCount) {
            errors << "reached " << reached << " of " << m_tree.m_nodeCount << " nodes; ";
        }
        int32 free = 0;
        // Bounding the walk by Capacity() stops it if the free list has a cycle.
        for (int32 id = m_tree.m_freeList; id != b2_nullNode && free <= Capacity();
             id = m_tree.m_nodes[id].next) {
            ++free;
        }
        // Nodes in use and free nodes must fill the array exactly; otherwise a node has leaked or
        // been linked twice.
        if (free + m_tree.m_nodeCount != Capacity()) {
            errors << free << " free nodes and " << m_tree.m_nodeCount << " in use of "
                   << Capacity() << "; ";
        }
        const std::string text = errors.str();
        return text.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << text;
    }

  private:
    // Returns the subtree's height.
    int32 Check(int32 id, int32 parent, int32* reached, std::ostringstream& errors) const {
        // An empty subtree has height 0, the same as a lone leaf.
        if (id == b2_nullNode) {
            return 0;
        }
        ++*reached;
        const b2DynamicTreeNode& node = m_tree.m_nodes[id];
        if (node.parent != parent) {
            errors << "node " << id << " has parent " << node.parent << ", not " << parent << "; ";
        }
        if (node.IsLeaf()) {
            // A leaf has no second child and counts only itself.
            if (node.child2 != b2_nullNode || node.leafCount != 1) {
                errors << "leaf " << id << " is malformed; ";
            }
            return 0;
        }
        const b2DynamicTreeNode& child1 = m_tree.m_nodes[node.child1];
        const b2DynamicTreeNode& child2 = m_tree.m_nodes[node.child2];
        if (node.leafCount != child1.leafCount + child2.leafCount) {
            errors << "node " << id << " counts " << node.leafCount << " leaves; ";
        }
        b2AABB both;
        both.Combine(child1.aabb, child2.aabb);
        // Compared exactly, with no tolerance.
        if (!(both.lowerBound == node.aabb.lowerBound && both.upperBound == node.aabb.upperBound)) {
            errors << "node " << id << " box is not its children's union; ";
        }
        // An inner node counts as fluid only when every leaf under it is.
        if (node.fluid != (child1.fluid && child2.fluid)) {
            errors << "node " << id << " fluid mark is not its children's; ";
        }
        // The height is one more than the taller child's, so a root over two leaves gives 1.
        return 1 + b2Max(Check(node.child1, id, reached, errors),
                         Check(node.child2, id, reached, errors));
    }

    const b2DynamicTree& m_tree;
};

namespace {

// Each coordinate is checked within 1e-6, enough for the 0.02 margins computed in float.
void ExpectBox(const b2AABB& actual, const b2AABB& expected) {
    EXPECT_NEAR(actual.lowerBound.x, expected.lowerBound.x, 1e-6f);
    EXPECT_NEAR(actual.lowerBound.y, expected.lowerBound.y, 1e-6f);
    EXPECT_NEAR(actual.upperBound.x, expected.upperBound.x, 1e-6f);
    EXPECT_NEAR(actual.upperBound.y, expected.upperBound.y, 1e-6f);
}

// The callback always returns true, so the walk reports every overlapping proxy; the set drops the
// order.
std::set<int32> QueryAll(const b2DynamicTree& tree, const b2AABB& aabb, bool skipFluid = false) {
    std::set<int32> found;
    tree.Query(
        [&found](int32 proxyId) {
            found.insert(proxyId);
            return true;
        },
        aabb, skipFluid);
    return found;
}

TEST(b2DynamicTreeTest, FirstProxyIsTheRootWithAFatBox) {
    b2DynamicTree tree;
    int owner = 0;
    const int32 id = tree.CreateProxy(Box(0, 0, 1, 1), &owner);
    EXPECT_EQ(b2DynamicTreeInspector(tree).Root(), id);
    EXPECT_EQ(tree.GetUserData(id), &owner);
    // The fat box is the exact box grown by 0.02 on every side.
    ExpectBox(tree.GetFatAABB(id), Box(-0.02f, -0.02f, 1.02f, 1.02f));
}

TEST(b2DynamicTreeTest, MovesWithinTheFatBoxChangeNothing) {
    b2DynamicTree tree;
    const int32 id = tree.CreateProxy(Box(0, 0, 1, 1), nullptr);
    // The new box, 0.01 to 1.01, still lies inside the fat box, -0.02 to 1.02. So MoveProxy
    // returns false and leaves the fat box as it was.
    EXPECT_FALSE(tree.MoveProxy(id, Box(0.01f, 0.01f, 1.01f, 1.01f), b2Vec2(0.01f, 0.01f)));
    ExpectBox(tree.GetFatAABB(id), Box(-0.02f, -0.02f, 1.02f, 1.02f));
}

TEST(b2DynamicTreeTest, MovedProxyIsStretchedAlongItsDisplacement) {
    struct Case {
        b2AABB box;
        b2Vec2 displacement;
        b2AABB fat;
    };
    // The side facing the motion also grows by 1.2 times the displacement. Moving 0.5 right, the
    // upper x becomes 1.5 + 0.02 + 0.6 = 2.12, while the trailing side keeps only the margin.
    const Case cases[] = {
        {Box(0.5f, 0, 1.5f, 1), {0.5f, 0}, Box(0.48f, -0.02f, 2.12f, 1.02f)},
        {Box(-0.5f, 0, 0.5f, 1), {-0.5f, 0}, Box(-1.12f, -0.02f, 0.52f, 1.02f)},
        {Box(0, -2, 1, -1), {0, -2}, Box(-0.02f, -4.42f, 1.02f, -0.98f)},
        {Box(0, 3, 1, 4), {0, 3}, Box(-0.02f, 2.98f, 1.02f, 7.62f)},
    };
    for (const Case& c : cases) {
        b2DynamicTree tree;
        const int32 id = tree.CreateProxy(Box(0, 0, 1, 1), nullptr);
        // Every new box leaves the original fat box, so each move re-inserts the proxy and returns
        // true.
        EXPECT_TRUE(tree.MoveProxy(id, c.box, c.displacement));
        ExpectBox(tree.GetFatAABB(id), c.fat);
    }
}

TEST(b2DynamicTreeTest, GrowingTheNodeArrayKeepsEveryProxy) {
    b2DynamicTree tree;
    std::vector<int> owners(20);
    std::vector<int32> ids;
    // Creates proxies until the node array first grows. With one inner node per leaf after the
    // first, nine proxies need 17 nodes, so the loop ends after i = 8, within the 20 owners.
    for (int i = 0; b2DynamicTreeInspector(tree).Capacity() == 16; ++i) {
        const float32 x = static_cast<float32>(i);
        ids.push_back(tree.CreateProxy(Box(x, 0, x + 0.5f, 0.5f), &owners[i]));
    }
    // The capacity doubles from 16.
    EXPECT_EQ(b2DynamicTreeInspector(tree).Capacity(), 32);
    for (size_t i = 0; i < ids.size(); ++i) {
        const float32 x = static_cast<float32>(i);
        EXPECT_EQ(tree.GetUserData(ids[i]), &owners[i]);
        // Each proxy keeps its id, user data and fat box after the array grows.
        ExpectBox(tree.GetFatAABB(ids[i]), Box(x - 0.02f, -0.02f, x + 0.52f, 0.52f));
    }
    int32 height;
    EXPECT_TRUE(b2DynamicTreeInspector(tree).Validate(&height));
}

TEST(b2DynamicTreeTest, RemovingLeavesShrinksTheTree) {
    b2DynamicTree tree;
    const int32 a = tree.CreateProxy(Box(0, 0, 1, 1), nullptr);
    const int32 b = tree.CreateProxy(Box(5, 5, 6, 6), nullptr);
    // Removing a leaf also removes its parent and moves its sibling up, so with two leaves, b
    // becomes the root.
    tree.DestroyProxy(a);
    EXPECT_EQ(b2DynamicTreeInspector(tree).Root(), b);
    EXPECT_EQ(b2DynamicTreeInspector(tree).Node(b).parent, b2_nullNode);
    tree.DestroyProxy(b);
    // With the last leaf gone the tree is empty, and a query over everything finds nothing.
    EXPECT_EQ(b2DynamicTreeInspector(tree).Root(), b2_nullNode);
    EXPECT_TRUE(QueryAll(tree, Box(-100, -100, 100, 100)).empty());
}

TEST(b2DynamicTreeTest, FreedIdsAreReusedLastFreedFirst) {
    b2DynamicTree tree;
    tree.CreateProxy(Box(0, 0, 1, 1), nullptr);
    const int32 b = tree.CreateProxy(Box(2, 0, 3, 1), nullptr);
    tree.CreateProxy(Box(4, 0, 5, 1), nullptr);
    // b's id goes to the head of the free list, so the next proxy takes it.
    tree.DestroyProxy(b);
    EXPECT_EQ(tree.CreateProxy(Box(9, 9, 10, 10), nullptr), b);
}

TEST(b2DynamicTreeTest, QueryStopsWhenTheCallbackSaysSo) {
    b2DynamicTree tree;
    for (int i = 0; i < 10; ++i) {
        tree.CreateProxy(Box(0, 0, 1, 1), nullptr);
    }
    int32 calls = 0;
    // Every box overlaps the query, but the callback's false stops the walk after the first proxy.
    tree.Query(
        [&calls](int32) {
            ++calls;
            return false;
        },
        Box(0, 0, 1, 1));
    EXPECT_EQ(calls, 1);
    // The query box lies inside all ten boxes, so a full walk reports each one.
    EXPECT_EQ(QueryAll(tree, Box(0.5f, 0.5f, 0.6f, 0.6f)).size(), 10u);
}

// The count is the broad phase's measure of a query's cost: every box the walk tested.
TEST(b2DynamicTreeTest, QueryReturnsTheNumberOfBoxesItTested) {
    b2DynamicTree tree;
    const auto keepGoing = [](int32) { return true; };
    // An empty tree has no root to test.
    EXPECT_EQ(tree.Query(keepGoing, Box(0, 0, 1, 1)), 0);

    std::vector<int32> ids;
    for (int i = 0; i < 10; ++i) {
        const float32 x = 2.0f * static_cast<float32>(i);
        // The boxes are 2 apart along x, so a box around one touches no other; ten leaves make 19
        // nodes.
        ids.push_back(tree.CreateProxy(Box(x, 0, x + 1, 1), nullptr));
    }
    const int32 first = ids[0];
    // Outside the root's box only the root is tested; around everything, all 19 nodes are.
    EXPECT_EQ(tree.Query(keepGoing, Box(0, 5, 1, 6)), 1);
    EXPECT_EQ(tree.Query(keepGoing, Box(-1, -1, 30, 2)), 19);
    // Inside one box only: the root and both children of every node on the way down to it.
    const b2DynamicTreeInspector inspector(tree);
    int32 depth = 0;
    // depth counts the edges from the first leaf up to the root.
    for (int32 id = first; id != inspector.Root(); id = inspector.Node(id).parent) {
        ++depth;
    }
    // For example, with depth 3 that is 7 boxes.
    EXPECT_EQ(tree.Query(keepGoing, Box(0.4f, 0.4f, 0.6f, 0.6f)), 1 + 2 * depth);

    // Skipping fluid particles, the walk never enters a subtree of particles alone: with every
    // proxy but the first a particle, it tests the first one's ancestors and the first one.
    for (int i = 1; i < 10; ++i) {
        tree.SetFluid(ids[i], true);
    }
    EXPECT_EQ(tree.Query(keepGoing, Box(-1, -1, 30, 2), true), 1 + depth);
    // Now the root itself covers only particles, so not even the root is tested.
    tree.SetFluid(first, true);
    EXPECT_EQ(tree.Query(keepGoing, Box(-1, -1, 30, 2), true), 0);
    // Without skipping, the marks change nothing, and all 19 boxes are tested again.
    EXPECT_EQ(tree.Query(keepGoing, Box(-1, -1, 30, 2)), 19);
}

// Random inserts, moves and removals, checked after every operation against the invariants
// and, by queries, against a brute-force scan of the proxies' fat boxes. With a share of fluid
// particles, some of them change back and forth, and the queries that skip them must find
// exactly the other proxies.
struct RandomCase {
    // The suffix of the instantiated test's name.
    const char* name;
    float32 fluidShare;  // of the proxies created
};

class b2DynamicTreeRandomTest : public testing::TestWithParam<RandomCase> {};

TEST_P(b2DynamicTreeRandomTest, RandomOperationsKeepTheInvariantsAndMatchBruteForce) {
    const float32 fluidShare = GetParam().fluidShare;
    // A fixed seed, so every run replays the same steps.
    std::mt19937 rng(2024);
    auto uniform = [&rng](float32 low, float32 high) {
        return std::uniform_real_distribution<float32>(low, high)(rng);
    };
    auto randomBox = [&uniform]() {
        const float32 x = uniform(-20.0f, 20.0f), y = uniform(-20.0f, 20.0f);
        return Box(x, y, x + uniform(0.05f, 2.0f), y + uniform(0.05f, 2.0f));
    };

    b2DynamicTree tree;
    std::map<int32, b2AABB> boxes;  // each proxy's exact box
    // The mark each proxy should have, checked against IsFluid after every step.
    std::map<int32, bool> fluid;
    int32 maxHeight = 0;

    for (int32 step = 0; step < 3000; ++step) {
        const float32 choice = uniform(0.0f, 1.0f);
        // Creates a proxy when the tree is empty, or about 40% of the time up to 400 proxies. At
        // the cap a choice below 0.4 falls through and, being below 0.6, removes a proxy.
        if (boxes.empty() || (choice < 0.4f && boxes.size() < 400)) {
            const b2AABB box = randomBox();
            // The user data is step + 1, so it is never null.
            const int32 id = tree.CreateProxy(box, reinterpret_cast<void*>(step + 1));
            // A fresh id must not belong to a live proxy.
            ASSERT_EQ(boxes.count(id), 0u);
            boxes[id] = box;
            // As a fixture does: marked once it is in the tree.
            fluid[id] = fluidShare > 0.0f && uniform(0.0f, 1.0f) < fluidShare;
            tree.SetFluid(id, fluid[id]);
        } else {
            auto it = boxes.begin();
            std::advance(it, std::uniform_int_distribution<size_t>(0, boxes.size() - 1)(rng));
            // Choices from 0.4 to 0.6 remove a proxy, keeping the fluid map in step with the boxes
            // map.
            if (choice < 0.6f) {
                tree.DestroyProxy(it->first);
                fluid.erase(it->first);
                boxes.erase(it);
            } else if (fluidShare > 0.0f && choice >= 0.95f) {
                fluid[it->first] = !fluid[it->first];
                tree.SetFluid(it->first, fluid[it->first]);
            } else {
                // Small steps mostly stay inside the fat box; large ones re-insert.
                const float32 reach = choice < 0.8f ? 0.03f : 3.0f;
                const b2Vec2 d(uniform(-reach, reach), uniform(-reach, reach));
                // The exact box is shifted by d and passed along with d as the displacement.
                b2AABB moved = it->second;
                moved.lowerBound += d;
                moved.upperBound += d;
                tree.MoveProxy(it->first, moved, d);
                it->second = moved;
            }
        }
        // Rebalance(4) runs at step 0 and then every 97 steps, between the other operations.
        if (step % 97 == 0) {
            tree.Rebalance(4);
        }

        int32 height;
        ASSERT_TRUE(b2DynamicTreeInspector(tree).Validate(&height)) << step;
        maxHeight = b2Max(maxHeight, height);
        for (const auto& [id, box] : boxes) {
            // After any move, each fat box must still cover its proxy's exact box.
            ASSERT_TRUE(tree.GetFatAABB(id).Contains(box)) << step << " proxy " << id;
            ASSERT_EQ(tree.IsFluid(id), fluid[id]) << step << " proxy " << id;
        }
        // The leaf-count-weighted descent keeps the tree within twice the ideal height.
        const float32 leaves = static_cast<float32>(b2Max<size_t>(boxes.size(), 1));
        // With 400 proxies the bound is 2 x 9 + 2 = 20. An empty tree counts as one leaf, so log2
        // stays defined.
        ASSERT_LE(height, 2.0f * std::ceil(std::log2(leaves)) + 2.0f) << step;

        if (step % 10 == 0) {
            // Around a random box, and around a fluid particle's own fat box as the broad phase
            // queries it.
            std::vector<b2AABB> queries = {randomBox()};
            const auto particle = std::find_if(fluid.begin(), fluid.end(),
                                               [](const auto& entry) { return entry.second; });
            if (particle != fluid.end()) {
                // The first fluid proxy in id order; its own fat box always overlaps itself.
                queries.push_back(tree.GetFatAABB(particle->first));
            }
            for (const b2AABB& query : queries) {
                std::set<int32> expected;
                std::set<int32> expectedBesideFluid;
                for (const auto& [id, box] : boxes) {
                    // The tree answers with fat boxes, so the brute-force sets are built from fat
                    // boxes too, not from the exact ones.
                    if (b2TestOverlap(tree.GetFatAABB(id), query)) {
                        expected.insert(id);
                        if (!fluid[id]) {
                            expectedBesideFluid.insert(id);
                        }
                    }
                }
                ASSERT_EQ(QueryAll(tree, query), expected) << step;
                // Skipping fluid must drop exactly the particles and nothing else.
                ASSERT_EQ(QueryAll(tree, query, true), expectedBesideFluid) << step;
            }
        }
    }
    // Makes sure the run built a tree deep enough for the height bound to matter.
    EXPECT_GT(maxHeight, 5);
}

// Runs the random test with no particles and with 80% particles, named by each case's name.
INSTANTIATE_TEST_SUITE_P(Shares, b2DynamicTreeRandomTest,
                         testing::Values(RandomCase{"NoParticles", 0.0f},
                                         RandomCase{"MostlyParticles", 0.8f}),
                         [](const testing::TestParamInfo<RandomCase>& info) {
                             return info.param.name;
                         });

TEST(b2DynamicTreeTest, ARowOfBoxesInOrderStaysShallow) {
    b2DynamicTree tree;
    for (int i = 0; i < 512; ++i) {
        const float32 x = 0.1f * static_cast<float32>(i);
        tree.CreateProxy(Box(x, 0, x + 0.05f, 0.05f), nullptr);
    }
    int32 height;
    ASSERT_TRUE(b2DynamicTreeInspector(tree).Validate(&height));
    // Inserted in x order, the 512 boxes must still meet the bound 2 ceil(log2 n) + 2, which is 20
    // here.
    EXPECT_LE(height, 2 * 9 + 2);
}

TEST(b2DynamicTreeDeathTest, ProxyIdsOutOfRangeBreakAnInvariant) {
    b2DynamicTree tree;
    // A new tree has capacity 16, so id 16 is one past the end and -1 is below the start. The
    // messages come from the tree's range assertion.
    EXPECT_DEATH(tree.GetFatAABB(16), "Assertion failed: 0 <= proxyId && proxyId < m_nodeCapacity");
    EXPECT_DEATH(tree.DestroyProxy(-1),
                 "Assertion failed: 0 <= proxyId && proxyId < m_nodeCapacity");
}

}  // namespace
