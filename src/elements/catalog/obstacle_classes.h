#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the object loader makes of an obstacle or target file, by the name it is asked for (such
// as "obstacles/door_01"), and what the data check must therefore hold the file to.
enum class ObstacleClass { door, cube, balloon, windmill, plain };

namespace obstacle_classes {

// The taps' prototype, by the name the loader is asked for (its file is that name + ".albo"):
// every level with a tap loads it, and a level may place it as an obstacle too.
inline constexpr std::string_view sourcePrototype = "obstacles/source_01";

// The densities that every fixture of a falling obstacle takes, whatever its file says.
inline constexpr float cubeDensity = 787.0f;
inline constexpr float balloonDensity = 0.9f;
// A windmill turns its first three layers and keeps the fourth still.
inline constexpr std::size_t windmillLayers = 4;

// Tested in this order on parts of the name: "door", "cube", "balloon", "rotating_obstacle";
// anything else is a plain obstacle.
ObstacleClass classOf(std::string_view name);
// The density of a class whose body falls (a cube, a balloon); none for the others, whose
// bodies stand still or turn.
std::optional<float> fallingDensity(ObstacleClass kind);
// Why an object file of `layers` layers cannot be built as `kind`: a door reads its first layer,
// a windmill its first four. None when it has them.
std::optional<std::string> layersFault(ObstacleClass kind, std::size_t layers);
// Why a layer cannot go on the one body that all layers of an obstacle or target share: the
// body follows the object's origin, while the layer's shapes are placed from the layer's own
// centre, which its frame 0 puts at (x, y) turned by `angle` (in any units), or hides. A layer
// with shapes must start shown at the origin, unturned; none when it does or has no shapes.
std::optional<std::string> layerStartFault(bool hasShapes, bool shown, float x, float y,
                                           float angle);

}  // namespace obstacle_classes
