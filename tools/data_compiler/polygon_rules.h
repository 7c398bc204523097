#pragma once

#include <span>
#include <string>
#include <vector>

#include "Box2D/Common/b2Math.h"
#include "data_compiler/object_file.h"

namespace quillmere::data {

// Whether the physics engine takes the polygon that the game builds from these points (in file
// order, y down; the game flips y and reverses the order): 3 to 8 points, strictly convex and
// clockwise on screen here, so counter-clockwise in the world, and an area from the layer's
// centre that the physics sums above b2_epsilon. Otherwise says why in `reason`.
bool isGamePolygon(std::span<const ShapePoint> filePoints, std::string& reason);

// The world's vertices that the game makes of a polygon's points in file order.
std::vector<b2Vec2> gamePolygonVertices(std::span<const ShapePoint> filePoints);

}  // namespace quillmere::data
