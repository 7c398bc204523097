/*
 * Checks whether another object file's layers still fit the level's fixed layer capacity, and
 * words the refusal when they do not.
 */
#include "elements/catalog/level_layers.h"

namespace level_layers {

std::optional<std::string> roomFault(std::size_t loaded, std::size_t added) {
    if (loaded + added <= capacity) {
        return std::nullopt;
    }
    std::string reason = "a level holds at most " + std::to_string(capacity) + " layers; ";
    // When loaded is 0 the message omits the earlier-files clause.
    if (loaded > 0) {
        reason += "the files loaded before hold " + std::to_string(loaded) + " and ";
    }
    return reason + "this file has " + std::to_string(added);
}

}  // namespace level_layers
