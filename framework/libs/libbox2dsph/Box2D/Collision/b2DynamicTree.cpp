/*
 * Keeps leaf boxes in a binary tree whose nodes live in a growable array addressed by integer ids,
 * with unused nodes chained into a free list through next. CreateProxy fattens a box, allocates a
 * leaf and inserts it; MoveProxy reinserts only when the new box escapes the fattened one;
 * DestroyProxy removes and frees. Each inner node holds the union of its children's boxes, its
 * leaf count and a fluid mark set only when both children are marked, and InsertLeaf, RemoveLeaf
 * and SetFluid keep these right along the path to the root. Rebalance reinserts leaves picked by a
 * rotating bit path.
 */
#include "Box2D/Collision/b2DynamicTree.h"

namespace {

constexpr int32 k_initialCapacity = 16;

// Returns the combined box without changing either input.
b2AABB Union(const b2AABB& a, const b2AABB& b) {
    b2AABB c;
    c.Combine(a, b);
    return c;
}

}  // namespace

b2DynamicTree::b2DynamicTree()
    : m_nodes(k_initialCapacity), m_nodeCapacity(k_initialCapacity), m_freeList(0) {
    for (int32 i = 0; i < m_nodeCapacity - 1; ++i) {
        m_nodes[i].next = i + 1;
    }
    // The last node ends the free list.
    m_nodes[m_nodeCapacity - 1].next = b2_nullNode;
}

int32 b2DynamicTree::AllocateNode() {
    // Grow the pool when it is full; existing ids stay valid.
    if (m_freeList == b2_nullNode) {
        // The free list only runs dry when every node is in use.
        b2Assert(m_nodeCount == m_nodeCapacity);

        m_nodeCapacity *= 2;
        m_nodes.resize(m_nodeCapacity);

        // Only the new half is linked; all older nodes are in use. From 16 full nodes the pool
        // grows to 32 and the free list starts at 16.
        for (int32 i = m_nodeCount; i < m_nodeCapacity - 1; ++i) {
            m_nodes[i].next = i + 1;
        }
        m_nodes[m_nodeCapacity - 1].next = b2_nullNode;
        m_freeList = m_nodeCount;
    }

    const int32 nodeId = m_freeList;
    b2DynamicTreeNode& node = m_nodes[nodeId];
    m_freeList = node.next;
    node.parent = b2_nullNode;
    node.child1 = b2_nullNode;
    node.child2 = b2_nullNode;
    node.leafCount = 0;
    ++m_nodeCount;
    return nodeId;
}

void b2DynamicTree::FreeNode(int32 nodeId) {
    b2Assert(0 <= nodeId && nodeId < m_nodeCapacity);
    b2Assert(0 < m_nodeCount);
    // The other fields are left as they are; AllocateNode resets the links and leafCount when the
    // node is reused.
    m_nodes[nodeId].next = m_freeList;
    m_freeList = nodeId;
    --m_nodeCount;
}

int32 b2DynamicTree::CreateProxy(const b2AABB& aabb, void* userData, const b2Filter& filter) {
    const int32 proxyId = AllocateNode();

    // The margin lets small moves stay inside the box, so MoveProxy can skip reinsertion.
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    b2DynamicTreeNode& node = m_nodes[proxyId];
    node.aabb.lowerBound = aabb.lowerBound - r;
    node.aabb.upperBound = aabb.upperBound + r;
    node.userData = userData;
    node.filter = filter;
    node.fluid = false;
    node.leafCount = 1;

    InsertLeaf(proxyId);
    return proxyId;
}

void b2DynamicTree::DestroyProxy(int32 proxyId) {
    b2Assert(0 <= proxyId && proxyId < m_nodeCapacity);
    b2Assert(m_nodes[proxyId].IsLeaf());

    RemoveLeaf(proxyId);
    FreeNode(proxyId);
}

void b2DynamicTree::SetFluid(int32 proxyId, bool fluid) {
    b2Assert(0 <= proxyId && proxyId < m_nodeCapacity);
    b2Assert(m_nodes[proxyId].IsLeaf());
    m_nodes[proxyId].fluid = fluid;
    // The ancestors' marks change up to the first one that keeps its mark.
    for (int32 parent = m_nodes[proxyId].parent; parent != b2_nullNode;
         parent = m_nodes[parent].parent) {
        b2DynamicTreeNode& node = m_nodes[parent];
        // An inner node is marked only when both children are; once an ancestor already has the
        // right mark, those above it cannot change either.
        const bool marked = m_nodes[node.child1].fluid && m_nodes[node.child2].fluid;
        if (node.fluid == marked) {
            break;
        }
        node.fluid = marked;
    }
}

bool b2DynamicTree::MoveProxy(int32 proxyId, const b2AABB& aabb, const b2Vec2& displacement) {
    b2Assert(0 <= proxyId && proxyId < m_nodeCapacity);
    b2Assert(m_nodes[proxyId].IsLeaf());

    // Still inside the fattened box: the tree is unchanged and the caller gets false.
    if (m_nodes[proxyId].aabb.Contains(aabb)) {
        return false;
    }

    RemoveLeaf(proxyId);

    // Fatten, then stretch the box in the direction of motion to predict the next step.
    b2AABB b = aabb;
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    b.lowerBound = b.lowerBound - r;
    b.upperBound = b.upperBound + r;

    // Only the leading side moves: with d.x = -2, lowerBound.x drops by 2 and upperBound.x stays.
    const b2Vec2 d = b2_aabbMultiplier * displacement;
    if (d.x < 0.0f) {
        b.lowerBound.x += d.x;
    } else {
        b.upperBound.x += d.x;
    }
    if (d.y < 0.0f) {
        b.lowerBound.y += d.y;
    } else {
        b.upperBound.y += d.y;
    }

    m_nodes[proxyId].aabb = b;

    InsertLeaf(proxyId);
    return true;
}

// Descends towards the child whose box grows least, in perimeter weighted by the leaves that
// would share the growth, enlarging every box on the way. The leaf then pairs with the node it
// reached under a new inner node.
void b2DynamicTree::InsertLeaf(int32 leaf) {
    if (m_root == b2_nullNode) {
        // A lone leaf is the root, with no parent.
        m_root = leaf;
        m_nodes[m_root].parent = b2_nullNode;
        return;
    }

    const b2AABB leafAABB = m_nodes[leaf].aabb;
    const bool leafFluid = m_nodes[leaf].fluid;
    int32 sibling = m_root;
    while (!m_nodes[sibling].IsLeaf()) {
        b2DynamicTreeNode& node = m_nodes[sibling];
        // Each node on the path grows and counts the leaf before the choice below, because the
        // leaf ends up somewhere beneath it.
        node.aabb.Combine(node.aabb, leafAABB);
        node.fluid = node.fluid && leafFluid;
        node.leafCount += 1;

        const b2DynamicTreeNode& child1 = m_nodes[node.child1];
        const b2DynamicTreeNode& child2 = m_nodes[node.child2];
        const float32 cost1 = Union(child1.aabb, leafAABB).GetPerimeter() *
                              static_cast<float32>(child1.leafCount + 1);
        const float32 cost2 = Union(child2.aabb, leafAABB).GetPerimeter() *
                              static_cast<float32>(child2.leafCount + 1);

        // With a child of perimeter 10 holding 3 leaves against one of 12 holding 1, the costs are
        // 40 and 24, so the second child is taken; equal costs also go to child2.
        sibling = cost1 < cost2 ? node.child1 : node.child2;
    }

    // AllocateNode may move the node array.
    const int32 newParent = AllocateNode();
    const int32 oldParent = m_nodes[sibling].parent;
    b2DynamicTreeNode& parentNode = m_nodes[newParent];
    parentNode.parent = oldParent;
    parentNode.userData = nullptr;
    parentNode.aabb = Union(leafAABB, m_nodes[sibling].aabb);
    parentNode.fluid = leafFluid && m_nodes[sibling].fluid;
    parentNode.leafCount = m_nodes[sibling].leafCount + 1;
    parentNode.child1 = sibling;
    // The sibling's subtree is unchanged, so its leafCount plus the new leaf gives the new
    // parent's count.
    parentNode.child2 = leaf;

    if (oldParent != b2_nullNode) {
        if (m_nodes[oldParent].child1 == sibling) {
            m_nodes[oldParent].child1 = newParent;
        } else {
            m_nodes[oldParent].child2 = newParent;
        }
    } else {
        m_root = newParent;
    }

    m_nodes[sibling].parent = newParent;
    m_nodes[leaf].parent = newParent;
}

// The leaf's sibling takes its parent's place; the ancestors above shrink to their children and
// lose one leaf each.
void b2DynamicTree::RemoveLeaf(int32 leaf) {
    // The leaf node itself is not freed here; the caller frees it or inserts it again.
    if (leaf == m_root) {
        m_root = b2_nullNode;
        return;
    }

    const int32 oldParent = m_nodes[leaf].parent;
    const int32 grandParent = m_nodes[oldParent].parent;
    const int32 sibling =
        m_nodes[oldParent].child1 == leaf ? m_nodes[oldParent].child2 : m_nodes[oldParent].child1;

    // The parent was the root, so the sibling becomes root and no ancestors are left to update.
    if (grandParent == b2_nullNode) {
        m_root = sibling;
        m_nodes[sibling].parent = b2_nullNode;
        FreeNode(oldParent);
        return;
    }

    if (m_nodes[grandParent].child1 == oldParent) {
        m_nodes[grandParent].child1 = sibling;
    } else {
        m_nodes[grandParent].child2 = sibling;
    }
    m_nodes[sibling].parent = grandParent;
    FreeNode(oldParent);

    int32 parent = grandParent;
    while (parent != b2_nullNode) {
        b2DynamicTreeNode& node = m_nodes[parent];
        // Boxes are rebuilt from the children, so ancestors shrink to fit what remains.
        node.aabb.Combine(m_nodes[node.child1].aabb, m_nodes[node.child2].aabb);
        node.fluid = m_nodes[node.child1].fluid && m_nodes[node.child2].fluid;
        b2Assert(m_nodes[parent].leafCount > 0);
        node.leafCount -= 1;
        parent = node.parent;
    }
}

void b2DynamicTree::Rebalance(int32 iterations) {
    if (m_root == b2_nullNode) {
        return;
    }

    for (int32 i = 0; i < iterations; ++i) {
        int32 node = m_root;

        uint32 bit = 0;
        while (!m_nodes[node].IsLeaf()) {
            const b2DynamicTreeNode& inner = m_nodes[node];
            // Bit i of m_path picks the child at depth i: a path of 0 reaches the leftmost leaf,
            // and 1 goes right at the root, then left. The bit wraps after 32 levels.
            node = ((m_path >> bit) & 1) ? inner.child2 : inner.child1;
            bit = (bit + 1) & (8 * sizeof(uint32) - 1);
        }
        // Counting up the path makes the next iteration reach a different leaf.
        ++m_path;

        // The leaf goes back in through the cost rule; the inner node freed here is reused by
        // InsertLeaf, so the node count stays the same.
        RemoveLeaf(node);
        InsertLeaf(node);
    }
}
