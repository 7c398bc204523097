#pragma once

#include <string>
#include <string_view>

namespace quillmere::data {

// The apparatus types the game's factory knows, as level files name them.
bool isApparatusType(std::string_view type);
// Whether the player places the type from the stock (the level file then only adds one to the
// stock) rather than the level fixing it in place.
bool isPlaceable(std::string_view type);
// The object file the type is loaded from, "alembics/<file>.albo"; "solid_filter" shares
// the filter's.
std::string apparatusObjectFile(std::string_view type);
// The stock icon of a placeable type.
std::string apparatusIconFile(std::string_view type);

}  // namespace quillmere::data
