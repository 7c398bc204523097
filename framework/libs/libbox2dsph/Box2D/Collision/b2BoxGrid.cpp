#include "Box2D/Collision/b2BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// A box wider or taller than this many cells is tested against every marked box instead of
// being binned: a wall or the ground would fill a whole row of cells.
constexpr float32 k_largeBoxCells = 4.0f;
// At most this many cells per box, plus a few: boxes scattered far apart would otherwise
// stretch the grid over empty space.
constexpr double k_cellsPerBox = 4.0;
constexpr double k_spareCells = 16.0;

bool IsFinite(const b2AABB& box) {
    return box.lowerBound.IsValid() && box.upperBound.IsValid();
}

float32 LargerExtent(const b2AABB& box) {
    return b2Max(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y);
}
}  // namespace

void b2BoxGrid::Clear() {
    m_entries.clear();
    m_finite = true;
}

void b2BoxGrid::Add(const b2AABB& box, int32 proxyId, bool marked, bool fluid) {
    m_finite = m_finite && IsFinite(box);
    m_entries.push_back({box, proxyId, marked, fluid, false, 0, 0, 0, 0});
}

bool b2BoxGrid::Bin(int64* work) {
    m_large.clear();
    if (!m_finite || m_entries.empty()) {
        m_entries.clear();
        return m_finite;
    }
    Lay();

    // A counting sort of the small boxes by cell.
    const int32 cells = m_columns * m_rows;
    // Resized, not assigned: assign allocates exactly the new count, so every grid a few cells
    // larger than any before would allocate; resize grows the capacity by doubling.
    m_cellStart.resize(static_cast<size_t>(cells) + 1);
    std::fill(m_cellStart.begin(), m_cellStart.end(), 0);
    for (const Entry& entry : m_entries) {
        if (entry.large) {
            continue;
        }
        for (int32 y = entry.cellY0; y <= entry.cellY1; ++y) {
            for (int32 x = entry.cellX0; x <= entry.cellX1; ++x) {
                ++m_cellStart[y * m_columns + x + 1];
            }
        }
    }
    for (int32 cell = 0; cell < cells; ++cell) {
        m_cellStart[cell + 1] += m_cellStart[cell];
    }
    m_cellItems.resize(m_cellStart[cells]);
    m_hits.resize(m_cellItems.size());
    // Each cell's start moves on as it fills, and ends at the next cell's start: shifted back
    // by one cell afterwards, the starts are right again.
    for (int32 index = 0; index < static_cast<int32>(m_entries.size()); ++index) {
        const Entry& entry = m_entries[index];
        if (entry.large) {
            m_large.push_back(index);
            continue;
        }
        const uint32 flags = (entry.marked ? e_marked : 0u) | (entry.fluid ? e_fluid : 0u);
        for (int32 y = entry.cellY0; y <= entry.cellY1; ++y) {
            for (int32 x = entry.cellX0; x <= entry.cellX1; ++x) {
                m_cellItems[m_cellStart[y * m_columns + x]++] = {
                    entry.box, entry.proxyId,
                    flags | (x == entry.cellX0 ? e_firstColumn : 0u) |
                        (y == entry.cellY0 ? e_firstRow : 0u)};
            }
        }
    }
    std::copy_backward(m_cellStart.begin(), m_cellStart.end() - 1, m_cellStart.end());
    m_cellStart[0] = 0;
    *work = static_cast<int64>(m_entries.size()) + m_cellStart[cells];
    return true;
}

void b2BoxGrid::Lay() {
    // Cells as wide as the median box: a box then covers about four cells, each holding a few
    // boxes. (Fat boxes are never empty, so the size is positive.)
    m_extents.clear();
    for (const Entry& entry : m_entries) {
        m_extents.push_back(LargerExtent(entry.box));
    }
    const auto middle = m_extents.begin() + m_extents.size() / 2;
    std::nth_element(m_extents.begin(), middle, m_extents.end());
    const float32 medianExtent = *middle;

    b2AABB bounds;
    bool empty = true;
    for (Entry& entry : m_entries) {
        entry.large = LargerExtent(entry.box) > k_largeBoxCells * medianExtent;
        if (entry.large) {
            continue;
        }
        if (empty) {
            bounds = entry.box;
            empty = false;
        } else {
            bounds.Combine(bounds, entry.box);
        }
    }
    if (empty) {
        m_origin.SetZero();
        m_cellSize = 1.0;
        m_columns = 1;
        m_rows = 1;
        return;
    }

    // In double: the span of far-apart finite boxes may not fit a float.
    const double width = static_cast<double>(bounds.upperBound.x) - bounds.lowerBound.x;
    const double height = static_cast<double>(bounds.upperBound.y) - bounds.lowerBound.y;
    const double maxCells = k_cellsPerBox * static_cast<double>(m_entries.size()) + k_spareCells;
    m_cellSize = b2Max(static_cast<double>(medianExtent), 1e-6);
    const double spanCells = (width / m_cellSize + 1.0) * (height / m_cellSize + 1.0);
    if (spanCells > maxCells) {
        // Cells large enough that the span holds at most maxCells of them.
        m_cellSize =
            b2Max(m_cellSize, std::sqrt(width * height / maxCells) + (width + height) / maxCells);
    }
    m_origin = bounds.lowerBound;
    m_columns = static_cast<int32>(width / m_cellSize) + 1;
    m_rows = static_cast<int32>(height / m_cellSize) + 1;

    const auto cell = [this](float32 value, float32 origin, int32 count) {
        const double index = (static_cast<double>(value) - origin) / m_cellSize;
        return static_cast<int32>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
    };
    for (Entry& entry : m_entries) {
        if (entry.large) {
            continue;
        }
        entry.cellX0 = cell(entry.box.lowerBound.x, m_origin.x, m_columns);
        entry.cellY0 = cell(entry.box.lowerBound.y, m_origin.y, m_rows);
        entry.cellX1 = cell(entry.box.upperBound.x, m_origin.x, m_columns);
        entry.cellY1 = cell(entry.box.upperBound.y, m_origin.y, m_rows);
    }
}
