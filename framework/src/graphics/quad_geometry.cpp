/*
 * Builds the vertex and texture-coordinate arrays for textured triangle strips: a single quad, and
 * a 28-vertex strip over a nine-slice grid. Texture coordinates run opposite to positions in y, so
 * the destination's low-y edge samples the source's high-y edge.
 */
#include "graphics/quad_geometry.h"

namespace vantrel::graphics {

QuadVertices quadCorners(const math::Rect& destination) {
    const float left = destination.x;
    const float right = destination.x + destination.width;
    const float low = destination.y;
    const float high = destination.y + destination.height;
    return {left, high, right, high, left, low, right, low};
}

QuadVertices quadTexCoords(const math::Rect& source, float textureWidth, float textureHeight) {
    // For example, source x 16 and width 32 in a 64-wide texture give u from 0.25 to 0.75.
    const float ua = source.x / textureWidth;
    const float ub = (source.x + source.width) / textureWidth;
    const float va = source.y / textureHeight;
    const float vb = (source.y + source.height) / textureHeight;
    return {ua, va, ub, va, ua, vb, ub, vb};
}

namespace {

// Writes the 28-vertex strip over the grid lines xs x ys into out.
void gridStrip(const std::array<float, 4>& xs, const std::array<float, 4>& ys,
               std::array<float, 2 * nineSliceVertexCount>& out) {
    // Each column gives 4 grid lines x 2 vertices, which is 8 vertices, so 3 columns give 24. The
    // first two columns each add 2 joining vertices, bringing the total to 28.
    std::size_t next = 0;
    auto put = [&](float x, float y) {
        out[next++] = x;
        out[next++] = y;
    };
    for (std::size_t column = 0; column < 3; ++column) {
        for (float y : ys) {
            put(xs[column], y);
            put(xs[column + 1], y);
        }
        if (column < 2) {
            // These repeat the column's last vertex and the next column's first vertex. The result
            // is zero-area triangles that carry the strip to the next column without drawing.
            put(xs[column + 1], ys[3]);
            put(xs[column + 1], ys[0]);
        }
    }
}

}  // namespace

NineSliceStrip nineSliceStrip(const math::Rect& source, const math::Rect& destination,
                              const math::Rect& stretch, float textureWidth, float textureHeight) {
    const float a = stretch.x;
    const float b = stretch.y;
    const float c = stretch.width;
    const float d = stretch.height;
    const math::Rect& s = source;
    const math::Rect& t = destination;

    // The right column keeps its source width. For example, source width 40, a 10 and c 20 leave a
    // right column of 10, so a destination at x 0 with width 100 gives xs {0, 10, 90, 100}.
    const std::array<float, 4> xs = {t.x, t.x + a, t.x + t.width - (s.width - a - c),
                                     t.x + t.width};
    const std::array<float, 4> ys = {t.y, t.y + b, t.y + t.height - (s.height - b - d),
                                     t.y + t.height};
    const std::array<float, 4> us = {s.x / textureWidth, (s.x + a) / textureWidth,
                                     (s.x + a + c) / textureWidth, (s.x + s.width) / textureWidth};
    // The vs run from the source's high-y edge downward, so ys[0] (the destination's y) pairs with
    // s.y + s.height, consistent with the flip in quadTexCoords.
    const std::array<float, 4> vs = {(s.y + s.height) / textureHeight,
                                     (s.y + s.height - b) / textureHeight,
                                     (s.y + s.height - b - d) / textureHeight, s.y / textureHeight};

    NineSliceStrip strip;
    gridStrip(xs, ys, strip.positions);
    // Positions and texture coordinates go through the same walk, so vertex k of each array refers
    // to the same grid point.
    gridStrip(us, vs, strip.texCoords);
    return strip;
}

}  // namespace vantrel::graphics
