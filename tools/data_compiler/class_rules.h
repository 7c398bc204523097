#pragma once

#include <optional>
#include <string>

#include "data_compiler/object_file.h"

namespace quillmere::data {

// Why the game could not build the object at `path` as the class that its path gives it: an
// apparatus file ("alembics/...") against every apparatus type that loads it
// (apparatus_objects::fault), an obstacle or target file against the class the object loader
// makes of its name (obstacle_classes::layersFault). None when every such class can be built.
std::optional<std::string> classProblem(const ObjectFile& object, const std::string& path);

}  // namespace quillmere::data
