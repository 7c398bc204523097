/*
 * Translates particle state and colour names to the numbers the game stores and back, and converts
 * colour masks to 0x00RRGGBB words and back. A name's number is its position in the matching
 * table.
 */
#include "data_compiler/particle_names.h"

#include <array>

namespace quillmere::data {
namespace {

constexpr std::array<std::string_view, 3> stateNames = {"liquid", "gas", "solid"};
// The index is the colour mask: red 1, green 2, blue 4. Slot 0 has no name, so no name maps to
// mask 0.
constexpr std::array<std::string_view, 8> colourNames = {"",     "red",    "green", "yellow",
                                                         "blue", "purple", "cyan",  "white"};

template <std::size_t N>
std::optional<std::uint8_t> indexOf(const std::array<std::string_view, N>& names,
                                    std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        // Without the empty check, an empty name would match colour slot 0.
        if (!name.empty() && names[i] == name) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> particleStateByName(std::string_view name) {
    return indexOf(stateNames, name);
}

std::optional<std::uint8_t> particleColourByName(std::string_view name) {
    return indexOf(colourNames, name);
}

std::string_view particleStateName(std::uint8_t state) {
    return state < stateNames.size() ? stateNames[state] : std::string_view();
}

std::string_view particleColourName(std::uint8_t colour) {
    return colour < colourNames.size() ? colourNames[colour] : std::string_view();
}

// Each bit fills one channel: mask 5 (red and blue) gives 0xFF00FF. Bits above 4 are ignored.
std::uint32_t colourWordOfMask(std::uint8_t colour) {
    return (colour & 1 ? 0xFF0000u : 0u) | (colour & 2 ? 0x00FF00u : 0u) |
           (colour & 4 ? 0x0000FFu : 0u);
}

// Any non-zero channel sets its bit: 0x010080 gives 1 | 4 = 5.
std::uint8_t colourMaskOfWord(std::uint32_t word) {
    return static_cast<std::uint8_t>((word & 0xFF0000u ? 1 : 0) | (word & 0x00FF00u ? 2 : 0) |
                                     (word & 0x0000FFu ? 4 : 0));
}

}  // namespace quillmere::data
