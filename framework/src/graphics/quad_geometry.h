#pragma once

#include <array>

#include "math/rect.h"

namespace vantrel::graphics {

// Four vertices of a triangle strip, {x, y} each.
using QuadVertices = std::array<float, 8>;

// The destination's corners in strip order: (x, y + height), (x + width, y + height), (x, y),
// (x + width, y).
QuadVertices quadCorners(const math::Rect& destination);

// Texture coordinates in the same order, so that the destination's (x, y) corner shows the
// source's (x, y + height) corner: images are stored bottom row first.
QuadVertices quadTexCoords(const math::Rect& source, float textureWidth, float textureHeight);

inline constexpr int nineSliceVertexCount = 28;

// One strip over a 3 x 3 grid, column by column, joined by two degenerate vertices.
struct NineSliceStrip {
    std::array<float, 2 * nineSliceVertexCount> positions;
    std::array<float, 2 * nineSliceVertexCount> texCoords;
};

// stretch {a, b, c, d}: a the width of the left column, b the height of the row at the
// destination's y edge (the source's y + height edge), c and d the sizes of the middle column
// and row. Corners keep their source size; the middle column and row stretch.
NineSliceStrip nineSliceStrip(const math::Rect& source, const math::Rect& destination,
                              const math::Rect& stretch, float textureWidth, float textureHeight);

}  // namespace vantrel::graphics
