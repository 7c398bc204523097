/*
 * Checks a file polygon the way the game builds it: the point count first, then
 * object_shapes::polygonFault applied to the world vertices made from the reversed point list.
 */
#include "data_compiler/polygon_rules.h"

#include "elements/catalog/object_shapes.h"

namespace quillmere::data {

bool isGamePolygon(std::span<const ShapePoint> filePoints, std::string& reason) {
    const std::size_t n = filePoints.size();
    // The count is checked first, so polygonFault only ever sees 3 to 8 vertices.
    if (n < 3 || n > maxPolygonPoints) {
        reason = "a polygon has 3 to 8 points, not " + std::to_string(n);
        return false;
    }
    if (const auto fault = object_shapes::polygonFault(gamePolygonVertices(filePoints))) {
        reason = *fault;
        return false;
    }
    return true;
}

std::vector<b2Vec2> gamePolygonVertices(std::span<const ShapePoint> filePoints) {
    std::vector<b2Vec2> vertices;
    // Walks the points backwards, so the game's vertex 0 is the file's last point.
    for (auto point = filePoints.rbegin(); point != filePoints.rend(); ++point) {
        vertices.push_back(object_shapes::point(point->x, point->y));
    }
    return vertices;
}

}  // namespace quillmere::data
