#pragma once

#include <vector>

#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Common/b2HeapAllocator.h"

// Finds the overlapping pairs among a set of boxes of which at least one box is marked, in time
// that grows with the marked boxes and their neighbours rather than with the whole set. Every box
// is binned into a uniform grid of cells about as wide as the median box; a marked box is tested
// against the boxes that share a cell with it, and against the few boxes too large for the grid.
// The scratch stays allocated from one search to the next.
class b2BoxGrid {
  public:
    // Starts a new set of boxes.
    void Clear();
    // Two fluid boxes never pair: the fluid system pairs its particles.
    void Add(const b2AABB& box, int32 proxyId, bool marked, bool fluid);

    // Bins the boxes added since Clear; false, binning nothing, when a box is not finite. Returns
    // the work done in boxes placed into cells.
    bool Bin(int64* work);

    // Calls pair(proxyIdA, proxyIdB) once for every two binned boxes, not both fluid, that
    // overlap by b2TestOverlap and of which at least one is marked: the marked one first, the
    // smaller id first when both are. Returns the boxes tested.
    template <typename Pair>
    int64 ForEachMarkedPair(Pair&& pair);

  private:
    struct Entry {
        b2AABB box;
        int32 proxyId;
        bool marked;
        bool fluid;
        bool large;
        // The cells the box covers, inclusive.
        int32 cellX0, cellY0, cellX1, cellY1;
    };

    // A box as a cell holds it: everything its walk reads, side by side, so that a walk over a
    // cell runs through memory in order and decides each box without a branch.
    enum CellItemFlags : uint32 {
        e_marked = 1,
        e_fluid = 2,
        // The box starts in this cell's column, or row.
        e_firstColumn = 4,
        e_firstRow = 8,
    };
    struct CellItem {
        b2AABB box;
        int32 proxyId;
        uint32 flags;
    };

    // True when a and b may pair and the pair is found from a's side: b is not marked, or has
    // the larger id. Without short cuts, so that a cell's walk needs no branch for it.
    static bool FoundFrom(int32 aId, bool aFluid, int32 bId, bool bMarked, bool bFluid) {
        return !(aFluid & bFluid) & (aId != bId) & (!bMarked | (aId < bId));
    }
    static bool FoundFrom(const Entry& a, const Entry& b) {
        return FoundFrom(a.proxyId, a.fluid, b.proxyId, b.marked, b.fluid);
    }

    // Fixes the cell size and the grid's extent, and each small box's cells.
    void Lay();

    std::vector<Entry, b2HeapAllocator<Entry>> m_entries;
    // Indices of the boxes too large for the grid.
    std::vector<int32, b2HeapAllocator<int32>> m_large;
    // The boxes in cell c are m_cellItems[m_cellStart[c]] to m_cellItems[m_cellStart[c + 1] - 1].
    std::vector<int32, b2HeapAllocator<int32>> m_cellStart;
    std::vector<CellItem, b2HeapAllocator<CellItem>> m_cellItems;
    // The pairs of one marked box: at most every cell item, since its cells are distinct.
    std::vector<int32, b2HeapAllocator<int32>> m_hits;
    std::vector<float32, b2HeapAllocator<float32>> m_extents;
    bool m_finite = true;
    b2Vec2 m_origin{0.0f, 0.0f};
    double m_cellSize = 1.0;
    int32 m_columns = 1;
    int32 m_rows = 1;
};

template <typename Pair>
int64 b2BoxGrid::ForEachMarkedPair(Pair&& pair) {
    int64 tests = 0;
    const auto test = [&](const Entry& a, const Entry& b) {
        ++tests;
        if (b2TestOverlap(a.box, b.box)) {
            pair(a.proxyId, b.proxyId);
        }
    };
    for (const Entry& a : m_entries) {
        if (!a.marked) {
            continue;
        }
        if (a.large) {
            for (const Entry& b : m_entries) {
                if (FoundFrom(a, b)) {
                    test(a, b);
                }
            }
            continue;
        }
        for (const int32 index : m_large) {
            if (FoundFrom(a, m_entries[index])) {
                test(a, m_entries[index]);
            }
        }
        int32 hitCount = 0;
        for (int32 y = a.cellY0; y <= a.cellY1; ++y) {
            for (int32 x = a.cellX0; x <= a.cellX1; ++x) {
                // Two boxes may share several cells: the pair counts only in the cell that holds
                // the lower corner of their overlap, where in each direction one of the two
                // starts.
                const uint32 corner =
                    (x == a.cellX0 ? 0u : e_firstColumn) | (y == a.cellY0 ? 0u : e_firstRow);
                const int32 cell = y * m_columns + x;
                for (int32 item = m_cellStart[cell]; item < m_cellStart[cell + 1]; ++item) {
                    const CellItem& b = m_cellItems[item];
                    const bool counted =
                        ((b.flags & corner) == corner) & FoundFrom(a.proxyId, a.fluid, b.proxyId,
                                                                   (b.flags & e_marked) != 0,
                                                                   (b.flags & e_fluid) != 0);
                    // b2TestOverlap, without its early ways out.
                    const b2Vec2 d1 = b.box.lowerBound - a.box.upperBound;
                    const b2Vec2 d2 = a.box.lowerBound - b.box.upperBound;
                    const bool apart =
                        (d1.x > 0.0f) | (d1.y > 0.0f) | (d2.x > 0.0f) | (d2.y > 0.0f);
                    tests += counted;
                    // Written always and kept only on a hit: a branch here would be mispredicted
                    // at random.
                    m_hits[hitCount] = b.proxyId;
                    hitCount += counted & !apart;
                }
            }
        }
        for (int32 hit = 0; hit < hitCount; ++hit) {
            pair(a.proxyId, m_hits[hit]);
        }
    }
    return tests;
}
