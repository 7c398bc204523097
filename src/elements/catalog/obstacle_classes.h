#pragma once

#include <optional>
#include <string_view>

// What the object loader makes of an obstacle or target file, by the name it is asked for (such
// as "obstacles/door_01"), and what the data check must therefore hold the file to.
enum class ObstacleClass { door, cube, balloon, windmill, plain };

namespace obstacle_classes {

// The densities that every fixture of a falling obstacle takes, whatever its file says.
inline constexpr float cubeDensity = 787.0f;
inline constexpr float balloonDensity = 0.9f;

// Tested in this order on parts of the name: "door", "cube", "balloon", "rotating_obstacle";
// anything else is a plain obstacle.
ObstacleClass classOf(std::string_view name);
// The density of a class whose body falls (a cube, a balloon); none for the others, whose
// bodies stand still or turn.
std::optional<float> fallingDensity(ObstacleClass kind);

}  // namespace obstacle_classes
