/*
 * Derives an obstacle's class from substrings of its name and checks an object file against what
 * that class needs. fallingDensity gives the fixed density for cubes and balloons. layersFault
 * gives the minimum layer count, and layerStartFault tells whether a layer can sit on the shared
 * body.
 */
#include "elements/catalog/obstacle_classes.h"

namespace obstacle_classes {

ObstacleClass classOf(std::string_view name) {
    const auto contains = [name](std::string_view part) {
        return name.find(part) != std::string_view::npos;
    };
    // The order of these tests decides names that match more than one substring: "cube_door" is a
    // door and "balloon_cube" is a cube. Matching is case-sensitive.
    if (contains("door")) {
        return ObstacleClass::door;
    }
    if (contains("cube")) {
        return ObstacleClass::cube;
    }
    if (contains("balloon")) {
        return ObstacleClass::balloon;
    }
    if (contains("rotating_obstacle")) {
        return ObstacleClass::windmill;
    }
    return ObstacleClass::plain;
}

std::optional<float> fallingDensity(ObstacleClass kind) {
    switch (kind) {
        case ObstacleClass::cube:
            return cubeDensity;
        case ObstacleClass::balloon:
            return balloonDensity;
        case ObstacleClass::door:
        case ObstacleClass::windmill:
        case ObstacleClass::plain:
            break;
    }
    return std::nullopt;
}

// Example: a windmill file with 3 layers gives "a rotating obstacle needs 4 layers; the file has
// 3".
std::optional<std::string> layersFault(ObstacleClass kind, std::size_t layers) {
    const auto needs = [layers](const char* what,
                                std::size_t needed) -> std::optional<std::string> {
        if (layers >= needed) {
            return std::nullopt;
        }
        return std::string(what) + " needs " + std::to_string(needed) +
               (needed == 1 ? " layer" : " layers") + "; the file has " + std::to_string(layers);
    };
    switch (kind) {
        case ObstacleClass::door:
            return needs("a door", 1);
        case ObstacleClass::windmill:
            return needs("a rotating obstacle", windmillLayers);
        case ObstacleClass::cube:
        case ObstacleClass::balloon:
        case ObstacleClass::plain:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> layerStartFault(bool hasShapes, bool shown, float x, float y,
                                           float angle) {
    // The comparisons are exact float equality, so a frame 0 angle of 0.0001 is refused. A layer
    // without shapes passes whatever its frame says.
    if (!hasShapes || (shown && x == 0.0f && y == 0.0f && angle == 0.0f)) {
        return std::nullopt;
    }
    return "the layers of obstacles and targets share one body at the object's origin: a layer "
           "with shapes starts there, its frame 0 at (0, 0, 0)";
}

}  // namespace obstacle_classes
