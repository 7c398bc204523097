#pragma once

#include <optional>
#include <string>

#include "data_compiler/object_file.h"

namespace quillmere::data {

// Why the game could not give an obstacle or target (the files the object loader places) the
// body it makes for it, when its path names a cube or a balloon (obstacle_classes): every
// fixture of all its layers falls as one body at the class's density, and its mass and inertia
// are worked out as the physics does; none for an object that does not fall or falls soundly.
// Boxes and polygons must be sound already.
std::optional<std::string> fallingObjectProblem(const ObjectFile& object, const std::string& path);

}  // namespace quillmere::data
