#pragma once

#include <span>
#include <string>
#include <vector>

#include "Box2D/Common/b2Math.h"
#include "data_compiler/object_file.h"

namespace quillmere::data {

// Whether the game takes the polygon that it builds from these points (in file order, y down;
// the game flips y and reverses the order): 3 to 8 points, and none of the faults of
// object_shapes::polygonFault. Otherwise says why in `reason`.
bool isGamePolygon(std::span<const ShapePoint> filePoints, std::string& reason);

// The world's vertices that the game makes of a polygon's points in file order.
std::vector<b2Vec2> gamePolygonVertices(std::span<const ShapePoint> filePoints);

}  // namespace quillmere::data
