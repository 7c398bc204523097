#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmere::data {

// Particle states and colours by the names the game's data uses for them (level sources, the
// level description texts and the icon files): states "liquid" 0, "gas" 1, "solid" 2; colours
// by their red, green and blue bits, "red" 1, "green" 2, "yellow" 3, "blue" 4, "purple" 5,
// "cyan" 6, "white" 7.
std::optional<std::uint8_t> particleStateByName(std::string_view name);
std::optional<std::uint8_t> particleColourByName(std::string_view name);
// The names of states 0..2 and colours 1..7; empty for any other value.
std::string_view particleStateName(std::uint8_t state);
std::string_view particleColourName(std::uint8_t colour);

// The 0x00RRGGBB word a level file stores for a colour mask, each set bit a full channel, and
// the mask the game reads back from a word (any non-zero channel sets its bit).
std::uint32_t colourWordOfMask(std::uint8_t colour);
std::uint8_t colourMaskOfWord(std::uint32_t word);

}  // namespace quillmere::data
