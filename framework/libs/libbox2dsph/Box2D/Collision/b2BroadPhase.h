#pragma once

#include <algorithm>
#include <vector>

#include "Box2D/Collision/b2BoxGrid.h"
#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Collision/b2DynamicTree.h"
#include "Box2D/Collision/b2PairSet.h"
#include "Box2D/Common/b2HeapAllocator.h"

// Finds the proxy pairs whose fat boxes overlap. New and moved proxies wait in the move buffer
// until the next UpdatePairs, which looks for pairs only around them (by a tree query each, or
// through a grid of every box when that costs less) and hands each new pair to the caller once.
class b2BroadPhase {
  public:
    enum { e_nullProxy = -1 };

    b2BroadPhase();

    // A proxy with a fat box around aabb, buffered for the next pair update. Pairs whose
    // filters do not let them collide are never reported.
    int32 CreateProxy(const b2AABB& aabb, void* userData, const b2Filter& filter = b2Filter());

    // Removes the proxy and every move-buffer entry that names it.
    void DestroyProxy(int32 proxyId);

    // Moves the proxy; when its box left the fat box it is buffered for the next pair update.
    void MoveProxy(int32 proxyId, const b2AABB& aabb, const b2Vec2& displacement);

    // Has the next pair update look for the proxy's pairs, as if it had moved.
    void TouchProxy(int32 proxyId) { BufferMove(proxyId); }

    // A new filter counts from the next pair update on; pairs already reported stay.
    void SetFilter(int32 proxyId, const b2Filter& filter) { m_tree.SetFilter(proxyId, filter); }

    // Two proxies of fluid particles are never reported: the fluid system pairs them.
    void SetFluid(int32 proxyId, bool fluid) { m_tree.SetFluid(proxyId, fluid); }

    void* GetUserData(int32 proxyId) const { return m_tree.GetUserData(proxyId); }
    const b2AABB& GetFatAABB(int32 proxyId) const { return m_tree.GetFatAABB(proxyId); }

    // True when the two proxies' fat boxes overlap.
    bool TestOverlap(int32 proxyIdA, int32 proxyIdB) const {
        return b2TestOverlap(m_tree.GetFatAABB(proxyIdA), m_tree.GetFatAABB(proxyIdB));
    }

    int32 GetProxyCount() const { return m_proxyCount; }

    // Calls callback->AddPair(userDataA, userDataB) once for every pair of overlapping proxies
    // of which at least one was created or moved since the last update and that held does not
    // contain, in the order of the pairs' ids; then empties the move buffer and rebalances the
    // tree a little.
    template <typename T>
    void UpdatePairs(T* callback, const b2PairSet& held);

    // Calls callback(proxyId) for every proxy whose fat box overlaps aabb, until it returns
    // false.
    template <typename Callback>
    void Query(Callback&& callback, const b2AABB& aabb) const {
        m_tree.Query(callback, aabb);
    }

  private:
    void BufferMove(int32 proxyId);

    // Fills the pair buffer with the pairs of the moved proxies that held does not contain,
    // sorted, and empties the move buffer.
    void FindNewPairs(const b2PairSet& held);
    // Sorts the pair buffer by first id, then second.
    void SortPairs();
    // Finds the moved proxies' pairs by whichever search is expected to cost less: a tree query
    // per moved proxy, or the grid over every proxy. Both find the same pairs, the grid without
    // duplicates.
    void SearchMovedProxies();
    // Queries the tree for every stride-th moved proxy from first on; returns the boxes tested.
    int64 QueryMovedProxies(size_t first, size_t stride);
    // Bins every proxy into the grid and pairs the moved ones, keeping what it cost; false,
    // having found nothing, when a box is not finite.
    bool SearchGrid();

    b2DynamicTree m_tree;
    int32 m_proxyCount = 0;

    // Proxies to query at the next update; e_nullProxy marks a destroyed one.
    std::vector<int32, b2HeapAllocator<int32>> m_moveBuffer;
    std::vector<b2Pair, b2HeapAllocator<b2Pair>> m_pairBuffer;
    std::vector<b2Pair, b2HeapAllocator<b2Pair>> m_pairScratch;
    // The grid search's scratch, and a mark per proxy id that is set while the proxy waits in the
    // move buffer.
    b2BoxGrid m_grid;
    std::vector<uint8, b2HeapAllocator<uint8>> m_moved;
    // What the last grid search cost: its binning for this many proxies, and its tests for this
    // many moved ones. 0 until one ran.
    int64 m_gridBinWork = 0;
    int32 m_griddedProxyCount = 0;
    int64 m_gridTests = 0;
    int32 m_gridMarkedCount = 0;
};

template <typename T>
void b2BroadPhase::UpdatePairs(T* callback, const b2PairSet& held) {
    FindNewPairs(held);

    // Report the first pair of each run of equal pairs.
    for (auto pair = m_pairBuffer.begin(); pair != m_pairBuffer.end();) {
        callback->AddPair(m_tree.GetUserData(pair->proxyIdA), m_tree.GetUserData(pair->proxyIdB));
        const b2Pair primary = *pair;
        while (pair != m_pairBuffer.end() && pair->proxyIdA == primary.proxyIdA &&
               pair->proxyIdB == primary.proxyIdB) {
            ++pair;
        }
    }

    m_tree.Rebalance(4);
}
