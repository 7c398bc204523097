/*
 * Checks an object file's part counts against an apparatus type and returns the first rule broken
 * as a message. The limits every type shares come first, then what the type's behaviour reads by
 * index.
 */
#include "elements/catalog/apparatus_objects.h"

namespace apparatus_objects {

std::optional<std::string> fault(const ApparatusType& type, const Parts& parts) {
    const auto count = [](std::size_t value) { return std::to_string(value); };
    if (parts.inputSensors > maxInputSensors) {
        return "an apparatus has at most " + count(maxInputSensors) +
               " input sensors; the file has " + count(parts.inputSensors);
    }
    // Attractors may not outnumber inputs, so 2 attractors with 1 input sensor fails.
    if (parts.attractors > parts.inputSensors) {
        return "an apparatus has no more attractors than inputs; the file has " +
               count(parts.attractors) + " and " + count(parts.inputSensors);
    }
    if (parts.outputPoints > maxOutputPoints) {
        return "an apparatus has at most " + count(maxOutputPoints) +
               " output points; the file has " + count(parts.outputPoints);
    }
    const std::string name = "an apparatus \"" + std::string(type.name) + "\"";
    const Needs needs = needsOf(type.behaviour);
    // needsOf gives zero for most behaviours, so only some types can fail here. A timer given 1
    // layer gets "needs 2 layers; the file has 1".
    if (parts.layers < needs.layers) {
        return name + " needs " + count(needs.layers) + (needs.layers == 1 ? " layer" : " layers") +
               "; the file has " + count(parts.layers);
    }
    if (parts.outputPoints < needs.outputPoints) {
        return name + " needs " + count(needs.outputPoints) + " output points; the file has " +
               count(parts.outputPoints);
    }
    return std::nullopt;
}

}  // namespace apparatus_objects
