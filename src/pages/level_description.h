#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tav::scenes {

// A "#"-ended token of a level description: a colour name, "/", then a state or goal type name,
// narrowed to their low bytes as the icon file names take them.
struct DescriptionToken {
    std::string colorName;
    std::string kindName;
};

// A level description text of the text lists: the story up to the first "#", then "#"-ended
// tokens: the rare particle first, then up to four goals.
struct LevelDescription {
    std::u16string story;
    // None when nothing follows the story: the panel then keeps the icons it showed.
    std::optional<DescriptionToken> rare;
    // A goal slot without a token is hidden.
    std::array<std::optional<DescriptionToken>, 4> goals;
};

// Splits a description. The walk stops at the first empty token; tokens past the fourth goal
// are dropped, since the panel has four goal slots.
LevelDescription parseLevelDescription(std::u16string_view text);

// The particle colour and state values of the names the descriptions use; 0 for an unknown name.
std::uint8_t particleColorByName(std::string_view name);
std::uint8_t particleStateByName(std::string_view name);

// The rare particle a level is started with, as the loading page takes it.
struct RareParticle {
    std::uint8_t state = 0;
    std::uint8_t color = 0;
};

// The level's rare particle from its description; state and colour 0 when it names none.
RareParticle rareParticleOf(const LevelDescription& description);

}  // namespace tav::scenes
