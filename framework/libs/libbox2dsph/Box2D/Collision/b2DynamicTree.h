#pragma once

#include <vector>

#include "Box2D/Collision/b2Collision.h"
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
    int32 CreateProxy(const b2AABB& aabb, void* userData);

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

    const b2AABB& GetFatAABB(int32 proxyId) const {
        b2Assert(0 <= proxyId && proxyId < m_nodeCapacity);
        return m_nodes[proxyId].aabb;
    }

    // Calls callback(proxyId) for every proxy whose fat box overlaps aabb, until it returns
    // false.
    template <typename Callback>
    void Query(Callback&& callback, const b2AABB& aabb) const;

  private:
    // Read access for the tests that check the tree's invariants.
    friend class b2DynamicTreeInspector;

    int32 AllocateNode();
    void FreeNode(int32 nodeId);

    void InsertLeaf(int32 leaf);
    void RemoveLeaf(int32 leaf);

    int32 m_root = b2_nullNode;

    std::vector<b2DynamicTreeNode, b2HeapAllocator<b2DynamicTreeNode>> m_nodes;
    int32 m_nodeCount = 0;
    int32 m_nodeCapacity;

    int32 m_freeList;

    // Bits that steer the rebalancer's walks.
    uint32 m_path = 0;
};

template <typename Callback>
void b2DynamicTree::Query(Callback&& callback, const b2AABB& aabb) const {
    b2GrowableStack<int32, 256> stack;
    stack.Push(m_root);

    while (stack.GetCount() > 0) {
        const int32 nodeId = stack.Pop();
        if (nodeId == b2_nullNode) {
            continue;
        }

        const b2DynamicTreeNode& node = m_nodes[nodeId];
        if (!b2TestOverlap(node.aabb, aabb)) {
            continue;
        }

        if (node.IsLeaf()) {
            if (!callback(nodeId)) {
                return;
            }
        } else {
            stack.Push(node.child1);
            stack.Push(node.child2);
        }
    }
}
