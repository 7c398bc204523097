#include "Box2D/Collision/b2BroadPhase.h"

#include <bit>

#include "Box2D/Common/b2RadixSort.h"

namespace {
constexpr int32 k_initialBufferCapacity = 16;

// The grid pays once at least one proxy in this many moved: it bins every proxy, where a query
// per moved proxy walks the tree from its root, and when a pile falls as one, every box leaves
// its fat box in the same step. (Measured: a quarter and a sixteenth cost more instructions
// over the benchmark's loads.)
constexpr int32 k_gridShareDivisor = 8;
// A box tested on a walk down the tree costs about a third of a box tested or binned by the grid,
// which counts only the boxes that pass its cell and order rules. (Measured: 1:2 and 1:4 both
// cost more instructions over the benchmark's particle and rigid loads.)
constexpr int64 k_queryTestCost = 1;
constexpr int64 k_gridTestCost = 3;
// Fewer pairs are sorted by comparison: each radix pass costs its 256 counters however few the
// pairs are.
constexpr size_t k_radixSortMinimum = 128;
// Moved proxies whose queries measure what all of them would cost: few enough that the sample
// costs little beside a grid search it leads to, enough to see past one proxy's neighbourhood.
constexpr size_t k_querySampleSize = 8;
}  // namespace

b2BroadPhase::b2BroadPhase() {
    m_moveBuffer.reserve(k_initialBufferCapacity);
    m_pairBuffer.reserve(k_initialBufferCapacity);
}

int32 b2BroadPhase::CreateProxy(const b2AABB& aabb, void* userData, const b2Filter& filter) {
    const int32 proxyId = m_tree.CreateProxy(aabb, userData, filter);
    ++m_proxyCount;
    BufferMove(proxyId);
    return proxyId;
}

void b2BroadPhase::DestroyProxy(int32 proxyId) {
    // A proxy moved more than once since the last update is buffered more than once; a stale
    // entry left behind would hand the destroyed proxy's owner to the pair callback.
    std::replace(m_moveBuffer.begin(), m_moveBuffer.end(), proxyId,
                 static_cast<int32>(e_nullProxy));
    --m_proxyCount;
    m_tree.DestroyProxy(proxyId);
}

void b2BroadPhase::MoveProxy(int32 proxyId, const b2AABB& aabb, const b2Vec2& displacement) {
    if (m_tree.MoveProxy(proxyId, aabb, displacement)) {
        BufferMove(proxyId);
    }
}

void b2BroadPhase::BufferMove(int32 proxyId) {
    m_moveBuffer.push_back(proxyId);
}

void b2BroadPhase::FindNewPairs(const b2PairSet& held) {
    m_pairBuffer.clear();
    if (!m_moveBuffer.empty()) {
        SearchMovedProxies();
    }
    m_moveBuffer.clear();

    // When a pile moves as one, nearly every pair found is one the caller holds already: leaving
    // them out here spares the sort, and the caller a look at each.
    std::erase_if(m_pairBuffer, [&held](const b2Pair& pair) { return held.Contains(pair); });
    SortPairs();
}

// Few pairs go through a comparison sort. Many go through a least-significant-digit radix sort of
// the two ids side by side, a byte a pass, with as many passes as the largest id needs: a pile
// that moves as one hands over thousands of pairs, which the comparison sort takes several times
// longer over.
void b2BroadPhase::SortPairs() {
    if (m_pairBuffer.size() < k_radixSortMinimum) {
        // Through a lambda the comparison is inlined into the sort; a function pointer is not.
        std::sort(
            m_pairBuffer.begin(), m_pairBuffer.end(),
            [](const b2Pair& pair1, const b2Pair& pair2) { return b2PairLessThan(pair1, pair2); });
        return;
    }
    // The second id of a pair is the larger.
    int32 largestId = 0;
    for (const b2Pair& pair : m_pairBuffer) {
        largestId = b2Max(largestId, pair.proxyIdB);
    }
    const int idBits = std::bit_width(static_cast<uint32>(largestId));
    b2RadixSort(&m_pairBuffer, &m_pairScratch, 2 * idBits, [idBits](const b2Pair& pair) {
        return (static_cast<uint64>(pair.proxyIdA) << idBits) | static_cast<uint32>(pair.proxyIdB);
    });
}

void b2BroadPhase::SearchMovedProxies() {
    const size_t moved = m_moveBuffer.size();
    if (static_cast<int64>(moved) * k_gridShareDivisor >= m_proxyCount && SearchGrid()) {
        return;
    }

    // Below that share the queries' cost decides. It changes from step to step (while a pile
    // forms, boxes stretched by the speed overlap many others), so it is measured afresh on a
    // sample spread through the buffer; the sample's pairs stand when the queries go on.
    const size_t stride = b2Max<size_t>(1, moved / k_querySampleSize);
    const size_t sampled = (moved + stride - 1) / stride;
    const int64 sampleTests = QueryMovedProxies(0, stride);
    if (m_griddedProxyCount > 0) {
        // Binning grows with the proxies, the grid's tests with the moved ones.
        const int64 gridWork = m_gridBinWork * m_proxyCount / m_griddedProxyCount +
                               m_gridTests * static_cast<int64>(moved) / m_gridMarkedCount;
        const int64 queryTests =
            sampleTests * static_cast<int64>(moved) / static_cast<int64>(sampled);
        if (queryTests * k_queryTestCost > gridWork * k_gridTestCost) {
            m_pairBuffer.clear();
            if (SearchGrid()) {
                return;
            }
            QueryMovedProxies(0, stride);
        }
    }
    for (size_t first = 1; first < stride; ++first) {
        QueryMovedProxies(first, stride);
    }
}

bool b2BroadPhase::SearchGrid() {
    // A mark for every id the tree may give a proxy, so that the marks grow with its node pool
    // and never in a step where a moved proxy merely has a higher id than any before.
    if (static_cast<int32>(m_moved.size()) < m_tree.GetNodeCapacity()) {
        m_moved.resize(m_tree.GetNodeCapacity(), 0);
    }
    int32 marked = 0;
    for (const int32 proxyId : m_moveBuffer) {
        if (proxyId == e_nullProxy) {
            continue;
        }
        if (m_moved[proxyId] == 0) {
            m_moved[proxyId] = 1;
            ++marked;
        }
    }

    m_grid.Clear();
    m_tree.ForEachLeaf([this](int32 proxyId) {
        m_grid.Add(m_tree.GetFatAABB(proxyId), proxyId, m_moved[proxyId] != 0,
                   m_tree.IsFluid(proxyId));
    });
    int64 binWork = 0;
    const bool binned = m_grid.Bin(&binWork);
    int64 tests = 0;
    if (binned) {
        tests = m_grid.ForEachMarkedPair([this](int32 idA, int32 idB) {
            if (b2ShouldCollide(m_tree.GetFilter(idA), m_tree.GetFilter(idB))) {
                m_pairBuffer.push_back({b2Min(idA, idB), b2Max(idA, idB)});
            }
        });
    }

    for (const int32 proxyId : m_moveBuffer) {
        if (proxyId != e_nullProxy) {
            m_moved[proxyId] = 0;
        }
    }
    if (binned && marked > 0) {
        m_gridBinWork = binWork;
        m_griddedProxyCount = m_proxyCount;
        m_gridTests = tests;
        m_gridMarkedCount = marked;
    }
    return binned;
}

int64 b2BroadPhase::QueryMovedProxies(size_t first, size_t stride) {
    int64 tests = 0;
    for (size_t i = first; i < m_moveBuffer.size(); i += stride) {
        const int32 queryProxyId = m_moveBuffer[i];
        if (queryProxyId == e_nullProxy) {
            continue;
        }

        // A pair of two moved proxies is found from both sides; the caller skips the duplicates.
        // Most overlapping particles of different kinds never collide: their pairs stop here. A
        // particle's query does not enter the subtrees of particles alone: in a crowded fluid
        // they hold much of its walk.
        const b2Filter queryFilter = m_tree.GetFilter(queryProxyId);
        tests += m_tree.Query(
            [this, queryProxyId, &queryFilter](int32 proxyId) {
                if (proxyId != queryProxyId &&
                    b2ShouldCollide(queryFilter, m_tree.GetFilter(proxyId))) {
                    m_pairBuffer.push_back(
                        {b2Min(proxyId, queryProxyId), b2Max(proxyId, queryProxyId)});
                }
                return true;
            },
            m_tree.GetFatAABB(queryProxyId), m_tree.IsFluid(queryProxyId));
    }
    return tests;
}
