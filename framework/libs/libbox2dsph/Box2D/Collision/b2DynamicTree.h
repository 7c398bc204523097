#pragma once

#include <vector>

#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Collision/b2Filter.h"
#include "Box2D/Common/b2GrowableStack.h"
#include "Box2D/Common/b2HeapAllocator.h"

constexpr int32 b2_nullNode = -1;

// A node of the dynamic tree. Leaves are proxies; inner nodes have exactly two children.
struct b2DynamicTreeNode {
    bool IsLeaf() const { return child1 == b2_nullNode; }

    // The fat box: for a leaf its proxy's box with margin, for an inner node the union of its
    // children's boxes.
    b2AABB aabb;

    // The proxy's owner (a fixture) for a leaf.
    void* userData = nullptr;

    // A leaf's collision filter, a copy of its owner's, so that the pair search needs no owner.
    b2Filter filter;
    // A leaf of a fluid particle: two of them are paired by the fluid system, never here. An
    // inner node is marked when every leaf below it is, so that a particle's query skips it.
    bool fluid = false;

    union {
        int32 parent = b2_nullNode;
        int32 next;  // free-list link while the node is free
    };

    int32 child1 = b2_nullNode;
    int32 child2 = b2_nullNode;
    // Leaves in this subtree; 1 for a leaf.
    int32 leafCount = 0;
};

// A bounding-volume tree of fat boxes for the broad phase. A proxy's box is fattened so that it
// can move a little without touching the tree. Insertion descends by a perimeter cost weighted
// with the subtrees' leaf counts, which keeps crowded regions shallow, and every pair update
// rebalances a few leaves. Proxies are addressed by node id; ids stay valid while their proxy
// exists and are reused last-freed-first.
class b2DynamicTree {
  public:
    b2DynamicTree();

    // A leaf for aabb, fattened by b2_aabbExtension on every side.
    int32 CreateProxy(const b2AABB& aabb, void* userData, const b2Filter& filter = b2Filter());

    void DestroyProxy(int32 proxyId);

    // When aabb has left the proxy's fat box, re-inserts the proxy with a new fat box stretched
    // by b2_aabbMultiplier times the displacement, and returns true. Otherwise nothing changes.
    bool MoveProxy(int32 proxyId, const b2AABB& aabb, const b2Vec2& displacement);

    // Removes and re-inserts that many leaves, walking down from the root along the bits of a
    // running counter.
    void Rebalance(int32 iterations);

    void* GetUserData(int32 proxyId) const {
        b2Assert(0 <= proxyId && proxyId < m_nodeCapacity);
        return m_nodes[proxyId].userData;
    }

    const b2Filter& GetFilter(int32 proxyId) const {
        b2Assert(0 <= proxyId && proxyId < m_nodeCapacity);
        return m_nodes[proxyId].filter;
    }
    void SetFilter(int32 proxyId, const b2Filter& filter) {
        b2Assert(0 <= proxyId && proxyId < m_nodeCapacity);
        m_nodes[proxyId].filter = filter;
    }

    bool IsFluid(int32 proxyId) const {
        b2Assert(0 <= proxyId && proxyId < m_nodeCapacity);
        return m_nodes[proxyId].fluid;
    }
    void SetFluid(int32 proxyId, bool fluid);

    const b2AABB& GetFatAABB(int32 proxyId) const {
        b2Assert(0 <= proxyId && proxyId < m_nodeCapacity);
        return m_nodes[proxyId].aabb;
    }

    // Every proxy id is below it. It grows only when the node pool does.
    int32 GetNodeCapacity() const { return m_nodeCapacity; }

    // Calls callback(proxyId) for every proxy whose fat box overlaps aabb, until it returns
    // false; with skipFluid set, for none of the fluid particles' proxies, whose subtrees it
    // does not enter. Returns the number of boxes it tested, the measure of its cost.
    template <typename Callback>
    int32 Query(Callback&& callback, const b2AABB& aabb, bool skipFluid = false) const;

    // Calls callback(proxyId) for every proxy, in no particular order.
    template <typename Callback>
    void ForEachLeaf(Callback&& callback) const;

  private:
    // Read access for the tests that check the tree's invariants.
    friend class b2DynamicTreeInspector;

    int32 AllocateNode();
    void FreeNode(int32 nodeId);

    void InsertLeaf(int32 leaf);
    void RemoveLeaf(int32 leaf);

    // Walks down from the root, which must exist, into every child that descend(childId)
    // accepts, and calls visit(leafId) at each leaf reached until it returns false.
    template <typename Descend, typename Visit>
    void Walk(Descend&& descend, Visit&& visit) const;

    int32 m_root = b2_nullNode;

    std::vector<b2DynamicTreeNode, b2HeapAllocator<b2DynamicTreeNode>> m_nodes;
    int32 m_nodeCount = 0;
    int32 m_nodeCapacity;

    int32 m_freeList;

    // Bits that steer the rebalancer's walks.
    uint32 m_path = 0;
};

template <typename Descend, typename Visit>
void b2DynamicTree::Walk(Descend&& descend, Visit&& visit) const {
    // Children are tested before they are pushed: the same nodes are visited in the same order
    // as when they were tested after popping, with fewer pushes and pops.
    b2GrowableStack<int32, 256> stack;
    stack.Push(m_root);

    while (stack.GetCount() > 0) {
        const int32 nodeId = stack.Pop();
        const b2DynamicTreeNode& node = m_nodes[nodeId];
        if (node.IsLeaf()) {
            if (!visit(nodeId)) {
                return;
            }
            continue;
        }
        for (const int32 child : {node.child1, node.child2}) {
            if (descend(child)) {
                stack.Push(child);
            }
        }
    }
}

template <typename Callback>
int32 b2DynamicTree::Query(Callback&& callback, const b2AABB& aabb, bool skipFluid) const {
    if (m_root == b2_nullNode || (skipFluid && m_nodes[m_root].fluid)) {
        return 0;
    }
    int32 tests = 1;
    if (!b2TestOverlap(m_nodes[m_root].aabb, aabb)) {
        return tests;
    }
    if (skipFluid) {
        Walk(
            [this, &aabb, &tests](int32 child) {
                const b2DynamicTreeNode& node = m_nodes[child];
                if (node.fluid) {
                    return false;
                }
                ++tests;
                return b2TestOverlap(node.aabb, aabb);
            },
            callback);
    } else {
        Walk(
            [this, &aabb, &tests](int32 child) {
                ++tests;
                return b2TestOverlap(m_nodes[child].aabb, aabb);
            },
            callback);
    }
    return tests;
}

template <typename Callback>
void b2DynamicTree::ForEachLeaf(Callback&& callback) const {
    if (m_root == b2_nullNode) {
        return;
    }
    Walk([](int32) { return true; },
         [&callback](int32 proxyId) {
             callback(proxyId);
             return true;
         });
}
