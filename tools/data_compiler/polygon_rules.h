#pragma once

#include <span>
#include <string>

#include "data_compiler/object_file.h"

namespace quillmere::data {

// Whether the physics engine takes the polygon that the game builds from these points (in file
// order, y down; the game flips y and reverses the order): 3 to 8 points, strictly convex and
// clockwise on screen here, so counter-clockwise in the world. Otherwise says why in `reason`.
bool isGamePolygon(std::span<const ShapePoint> filePoints, std::string& reason);

}  // namespace quillmere::data
