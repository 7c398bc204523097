#include "data_compiler/polygon_rules.h"

#include <cstdint>

#include "elements/catalog/object_shapes.h"

namespace quillmere::data {
namespace {

// The z of (b - a) x (c - a) in the file's numbers; above 0 when c lies to the left of a->b
// with y taken upwards, which on screen (y down) is to the right.
std::int64_t cross(const ShapePoint& a, const ShapePoint& b, const ShapePoint& c) {
    return std::int64_t{b.x - a.x} * (c.y - a.y) - std::int64_t{b.y - a.y} * (c.x - a.x);
}

}  // namespace

bool isGamePolygon(std::span<const ShapePoint> filePoints, std::string& reason) {
    const std::size_t n = filePoints.size();
    if (n < 3 || n > maxPolygonPoints) {
        reason = "a polygon has 3 to 8 points, not " + std::to_string(n);
        return false;
    }
    // Every other point strictly on the inner side of every edge: convex, simple, no repeated
    // or collinear points, and turning the right way.
    for (std::size_t i = 0; i < n; ++i) {
        const ShapePoint& a = filePoints[i];
        const ShapePoint& b = filePoints[(i + 1) % n];
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n) {
                continue;
            }
            if (cross(a, b, filePoints[j]) <= 0) {
                reason =
                    "the polygon must be convex, counter-clockwise on screen, without repeated "
                    "or collinear points";
                return false;
            }
        }
    }
    if (const auto fault = object_shapes::fanAreaFault(gamePolygonVertices(filePoints))) {
        reason = "the polygon: " + *fault;
        return false;
    }
    return true;
}

std::vector<b2Vec2> gamePolygonVertices(std::span<const ShapePoint> filePoints) {
    std::vector<b2Vec2> vertices;
    for (auto point = filePoints.rbegin(); point != filePoints.rend(); ++point) {
        vertices.push_back(object_shapes::point(point->x, point->y));
    }
    return vertices;
}

}  // namespace quillmere::data
