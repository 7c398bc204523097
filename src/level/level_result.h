#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What a finished level hands to the end-of-level tally, in this order.
struct LevelResult {
    // Mean share of the targets' wrong-particle allowance left, in whole percent.
    std::int32_t purityPercent = 0;
    // The level clock at the end, seconds.
    double elapsedTime = 0.0;
    std::uint32_t wasteAllowance = 0;
    std::int32_t levelNumber = 0;
    std::int32_t score = 0;
    // Gems taken: 1 blue, 2 green, 4 white.
    std::uint32_t gemFlags = 0;
};

// The gem flag of a bonus value: white 2000 is 4, green 1000 is 2, blue 500 is 1; 0 for a value
// that is no gem.
std::uint32_t gemFlagFor(std::int32_t value);

// The screen that follows a level: the player's evolution at levels 5, 18 and 36 while the
// profile has not reached stage 1, 2 and 3; the end of the game after level 60; else the tally.
std::string_view pageAfterLevel(std::int32_t levelNumber, std::uint32_t evolutionStage);

// The target the camera flies to at the end, from one draw of the 15-bit generator (0..32767):
// always below targetCount, which must not be 0.
std::size_t targetIndexFor(int draw, std::size_t targetCount);
