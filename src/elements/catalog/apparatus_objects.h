#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "elements/catalog/apparatus_types.h"

// What an apparatus takes from its object file: the apparatus factory refuses a file that does
// not suit the type, and the data check holds the file to the very same rule.
namespace apparatus_objects {

// The records an apparatus keeps for its input sensors and its output points.
inline constexpr std::size_t maxInputSensors = 8;
inline constexpr std::size_t maxOutputPoints = 8;

// What a class reads of its object by index: layers, and output points over all layers.
struct Needs {
    std::size_t layers = 0;
    std::size_t outputPoints = 0;
};

constexpr Needs needsOf(ApparatusBehaviour behaviour) {
    switch (behaviour) {
        case ApparatusBehaviour::timer:
            return {.layers = 2};
        case ApparatusBehaviour::button:
        case ApparatusBehaviour::fillButton:
        case ApparatusBehaviour::cubeGenerator:
        case ApparatusBehaviour::gasGenerator:
        case ApparatusBehaviour::eolipile:
            return {.layers = 1};
        case ApparatusBehaviour::coil:
            return {.outputPoints = 2};
        case ApparatusBehaviour::splitter:
            return {.outputPoints = 3};
        default:
            return {};
    }
}

// The obstacle that a generator puts into the level, loaded when it first does; empty for the
// other classes.
constexpr std::string_view releasedObject(ApparatusBehaviour behaviour) {
    switch (behaviour) {
        case ApparatusBehaviour::cubeGenerator:
            return "obstacles/cube";
        case ApparatusBehaviour::gasGenerator:
            return "obstacles/gas_balloon";
        default:
            return {};
    }
}

// What an object file gives an apparatus, counted over all its layers: sensor fixtures without
// a mark are inputs, those with the attractor mark attractors.
struct Parts {
    std::size_t layers = 0;
    std::size_t inputSensors = 0;
    std::size_t attractors = 0;
    std::size_t outputPoints = 0;
};

// Why an apparatus of `type` cannot be built from an object of these parts: more sensors or
// output points than it has records for, attractors without inputs to pull towards, or fewer
// layers or output points than its class reads. None when it can.
std::optional<std::string> fault(const ApparatusType& type, const Parts& parts);

}  // namespace apparatus_objects
