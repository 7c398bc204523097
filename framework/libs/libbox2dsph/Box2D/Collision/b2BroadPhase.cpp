#include "Box2D/Collision/b2BroadPhase.h"

#include <bit>

namespace {
constexpr int32 k_initialBufferCapacity = 16;

// The sweep pays once at least one proxy in this many moved: it sorts every proxy, where a query
// per moved proxy walks the tree from its root, and when a pile falls as one, every box leaves
// its fat box in the same step.
constexpr int32 k_sweepShareDivisor = 4;
// A box tested on a walk down the tree costs about 3/2 of one tested in the sweep, counted in
// instructions.
constexpr int64 k_queryTestCost = 3;
constexpr int64 k_sweepTestCost = 2;

bool IsFinite(const b2AABB& box) {
    return box.lowerBound.IsValid() && box.upperBound.IsValid();
}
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

bool b2BroadPhase::SweepPays() const {
    const int64 moved = static_cast<int64>(m_moveBuffer.size());
    if (moved * k_sweepShareDivisor >= m_proxyCount) {
        return true;
    }
    // Below that share the sweep still pays when the queries' boxes are large: while a pile
    // forms, boxes stretched by the speed overlap many others, and a fifth of them moving cost
    // their queries twice what a sweep costs. The sweep's cost grows about with the number of
    // proxies.
    if (m_queryTestsPerProxy == 0 || m_sweptProxyCount == 0) {
        return false;
    }
    const int64 sweepTests = m_sweepTests * m_proxyCount / m_sweptProxyCount;
    return moved * m_queryTestsPerProxy * k_queryTestCost > sweepTests * k_sweepTestCost;
}

void b2BroadPhase::FindNewPairs() {
    m_pairBuffer.clear();
    const int32 moved = static_cast<int32>(m_moveBuffer.size());
    int64 sweepTests = 0;
    if (moved > 0 && SweepPays()) {
        sweepTests = SweepAllProxies();
    }
    if (sweepTests > 0) {
        m_sweepTests = sweepTests;
        m_sweptProxyCount = m_proxyCount;
        m_queryTestsPerProxy /= 2;
    } else if (moved > 0) {
        m_queryTestsPerProxy = QueryMovedProxies() / moved;
    }
    m_moveBuffer.clear();

    // Through a lambda the comparison is inlined into the sort; a function pointer is not.
    std::sort(
        m_pairBuffer.begin(), m_pairBuffer.end(),
        [](const b2Pair& pair1, const b2Pair& pair2) { return b2PairLessThan(pair1, pair2); });
}

int64 b2BroadPhase::QueryMovedProxies() {
    int64 tests = 0;
    for (const int32 queryProxyId : m_moveBuffer) {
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

// Every proxy sorted by the lower bound of its fat box along one axis; each is compared with those
// after it that start before it ends. A pair counts when one of the two moved and the boxes
// overlap by the same test the tree query makes, so the pairs are exactly the queries' pairs.
// A box that is not finite cannot be sorted: then it finds nothing.
int64 b2BroadPhase::SweepAllProxies() {
    m_sweepEntries.clear();
    bool finite = true;
    int32 largestId = e_nullProxy;
    // Sums of the box centres and of their squares, for the spread along each axis.
    double sumX = 0.0;
    double sumY = 0.0;
    double sumSquaresX = 0.0;
    double sumSquaresY = 0.0;
    m_tree.ForEachLeaf([&](int32 proxyId) {
        const b2AABB& box = m_tree.GetFatAABB(proxyId);
        finite = finite && IsFinite(box);
        largestId = b2Max(largestId, proxyId);
        const b2Vec2 centre = 0.5f * (box.lowerBound + box.upperBound);
        sumX += centre.x;
        sumY += centre.y;
        sumSquaresX += static_cast<double>(centre.x) * centre.x;
        sumSquaresY += static_cast<double>(centre.y) * centre.y;
        m_sweepEntries.push_back({box.lowerBound.x, box.upperBound.x, box, proxyId});
    });
    if (!finite) {
        return 0;
    }
    // Along the axis the boxes spread further on, fewer of them share a stretch of it. (The
    // sums' common factor 1/n drops out of the comparison of the variances.)
    const double n = static_cast<double>(m_sweepEntries.size());
    if (sumSquaresY - sumY * sumY / n > sumSquaresX - sumX * sumX / n) {
        for (b2SweepEntry& entry : m_sweepEntries) {
            entry.lower = entry.box.lowerBound.y;
            entry.upper = entry.box.upperBound.y;
        }
    }

    if (static_cast<int32>(m_moved.size()) <= largestId) {
        m_moved.resize(largestId + 1, 0);
    }
    for (const int32 proxyId : m_moveBuffer) {
        if (proxyId != e_nullProxy) {
            m_moved[proxyId] = 1;
        }
    }

    std::sort(m_sweepEntries.begin(), m_sweepEntries.end(),
              [](const b2SweepEntry& a, const b2SweepEntry& b) { return a.lower < b.lower; });
    // The sort's comparisons, about n log2 n, and the pairs of boxes tested.
    int64 tests = static_cast<int64>(m_sweepEntries.size()) *
                  std::bit_width(static_cast<uint64>(m_sweepEntries.size()));
    for (auto first = m_sweepEntries.begin(); first != m_sweepEntries.end(); ++first) {
        for (auto second = first + 1;
             second != m_sweepEntries.end() && second->lower <= first->upper; ++second) {
            ++tests;
            const int32 idA = first->proxyId;
            const int32 idB = second->proxyId;
            if ((m_moved[idA] | m_moved[idB]) != 0 && b2TestOverlap(first->box, second->box) &&
                MayPair(idA, idB)) {
                m_pairBuffer.push_back({b2Min(idA, idB), b2Max(idA, idB)});
            }
        }
    }

    for (const int32 proxyId : m_moveBuffer) {
        if (proxyId != e_nullProxy) {
            m_moved[proxyId] = 0;
        }
    }
    return b2Max<int64>(tests, 1);
}
