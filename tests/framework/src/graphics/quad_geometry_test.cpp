/*
 * Checks the vertex layouts the quad helpers produce. Each result is a flat array of x, y floats,
 * which pointsOf pairs up for comparison. A plain quad lists its corners starting on the
 * destination's y + height edge, while its texture coordinates start on the source's near edge, so
 * the image is flipped across its height. The nine-slice strip is a single triangle strip of
 * nineSliceVertexCount vertices over three columns, and its positions and texture coordinates are
 * checked separately.
 */
#include "graphics/quad_geometry.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vantrel::graphics {
namespace {

using Point = std::pair<float, float>;

// Reads count pairs, so values must hold at least 2 * count floats.
std::vector<Point> pointsOf(const float* values, int count) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        points.emplace_back(values[2 * i], values[2 * i + 1]);
    }
    return points;
}

TEST(QuadGeometryTest, DestinationCornerShowsTheSourceCornerAcrossItsHeight) {
    const QuadVertices corners = quadCorners({10, 20, 30, 40});
    EXPECT_EQ(pointsOf(corners.data(), 4),
              (std::vector<Point>{{10, 60}, {40, 60}, {10, 20}, {40, 20}}));
    // Texture coordinates are divided by the texture size. x 16 and 16 + 32 over 64 give 0.25 and
    // 0.75, and y 32 and 96 over 128 give 0.25 and 0.75.
    const QuadVertices texCoords = quadTexCoords({16, 32, 32, 64}, 64, 128);
    EXPECT_EQ(pointsOf(texCoords.data(), 4),
              (std::vector<Point>{{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}));
}

TEST(QuadGeometryTest, NineSliceStripWalksTheColumnsWithTwoJoiningVertices) {
    const NineSliceStrip strip =
        nineSliceStrip({0, 0, 10, 10}, {100, 200, 50, 40}, {2, 3, 4, 5}, 10, 10);
    // The third rectangle marks the stretched middle of the source: x 2 to 6 and y 3 to 8 of a 10
    // x 10 image. So the fixed bands are 2 and 4 wide and 3 and 2 high, and the middle of the 50 x
    // 40 destination takes the rest.
    const float xs[] = {100, 102, 100 + 50 - 4, 150};
    const float ys[] = {200, 203, 200 + 40 - 2, 240};
    std::vector<Point> expected;
    // Each column is four rows of left/right pairs, which makes 8 vertices. Two repeated vertices
    // join neighbouring columns with zero-area triangles, giving 3 * 8 + 2 * 2 = 28.
    for (int column = 0; column < 3; ++column) {
        for (float y : ys) {
            expected.emplace_back(xs[column], y);
            expected.emplace_back(xs[column + 1], y);
        }
        if (column < 2) {
            expected.emplace_back(xs[column + 1], ys[3]);
            expected.emplace_back(xs[column + 1], ys[0]);
        }
    }
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(nineSliceVertexCount));
    EXPECT_EQ(pointsOf(strip.positions.data(), nineSliceVertexCount), expected);

    const std::vector<Point> texCoords = pointsOf(strip.texCoords.data(), nineSliceVertexCount);
    EXPECT_EQ(texCoords[0], (Point{0.0f, 1.0f}))
        << "the destination's y edge shows the source's top";
    // Index 3 is column 0's second row at its right edge, so u = 2 / 10. v = 1 - 3 / 10, because v
    // falls from 1 at the destination's y edge to 0 at its far edge.
    EXPECT_EQ(texCoords[3], (Point{0.2f, 0.7f}));
    EXPECT_EQ(texCoords[5], (Point{0.2f, 0.2f}));
    EXPECT_EQ(texCoords[7], (Point{0.2f, 0.0f}));
    EXPECT_EQ(texCoords[27], (Point{1.0f, 0.0f}));
    // Index 19 is the second joining vertex after column 1, placed at xs[2] and ys[0], where u = 1
    // - 4 / 10.
    EXPECT_EQ(texCoords[19], (Point{0.6f, 1.0f})) << "joining vertex back at the y edge";
    EXPECT_EQ(texCoords[24], (Point{0.6f, 0.2f}));
}

TEST(QuadGeometryTest, NineSliceOfTheSourceSizeKeepsEveryPart) {
    const NineSliceStrip strip =
        nineSliceStrip({4, 8, 12, 16}, {0, 0, 12, 16}, {3, 5, 4, 6}, 32, 32);
    const std::vector<Point> positions = pointsOf(strip.positions.data(), nineSliceVertexCount);
    const std::vector<Point> texCoords = pointsOf(strip.texCoords.data(), nineSliceVertexCount);
    // Every vertex shows the texel it covers: u = (4 + x) / 32, v = (8 + 16 - y) / 32.
    for (int i = 0; i < nineSliceVertexCount; ++i) {
        EXPECT_FLOAT_EQ(texCoords[i].first, (4 + positions[i].first) / 32) << i;
        EXPECT_FLOAT_EQ(texCoords[i].second, (24 - positions[i].second) / 32) << i;
    }
}

TEST(QuadGeometryTest, NineSliceStretchingTheWholeSourceIsAPlainQuad) {
    const math::Rect source{4, 8, 12, 16};
    const math::Rect destination{0, 0, 48, 32};
    const NineSliceStrip strip =
        nineSliceStrip(source, destination, {0, 0, source.width, source.height}, 32, 32);
    const std::vector<Point> positions = pointsOf(strip.positions.data(), nineSliceVertexCount);
    const std::vector<Point> texCoords = pointsOf(strip.texCoords.data(), nineSliceVertexCount);
    for (int i = 0; i < nineSliceVertexCount; ++i) {
        EXPECT_FLOAT_EQ(texCoords[i].first, (4 + positions[i].first / 4) / 32) << i;
        EXPECT_FLOAT_EQ(texCoords[i].second, (24 - positions[i].second / 2) / 32) << i;
    }
}

}  // namespace
}  // namespace vantrel::graphics
