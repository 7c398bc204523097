/*
 * Pure helpers for the end of a level: the gem bit of a bonus value, the page that follows a
 * level, and the target the closing camera flies to.
 */
#include "level/level_result.h"

#include <cmath>

#include "logging/assertion.h"
#include "math/random.h"

std::uint32_t gemFlagFor(std::int32_t value) {
    switch (value) {
        case 500:
            return 1;
        case 1000:
            return 2;
        case 2000:
            return 4;
        default:
            return 0;
    }
}

std::string_view pageAfterLevel(std::int32_t levelNumber, std::uint32_t evolutionStage) {
    if ((levelNumber == 5 && evolutionStage < 1) || (levelNumber == 18 && evolutionStage < 2) ||
        (levelNumber == 36 && evolutionStage < 3)) {
        return "menu_group::player_evolution_menu";
    }
    if (levelNumber == 60) {
        return "menu_group::end_page";
    }
    return "menu_group::end_game_menu";
}

std::size_t targetIndexFor(int draw, std::size_t targetCount) {
    VANTREL_ASSERT(targetCount > 0);
    // Example: with kRandMax + 1 at 32768, a draw of 16384 and 3 targets gives 0.5 × 3 = 1.5,
    // truncated to index 1.
    const float share = static_cast<float>(draw) / static_cast<float>(vantrel::math::kRandMax + 1);
    const auto index =
        static_cast<std::size_t>(std::trunc(share * static_cast<float>(targetCount)));
    // A draw outside the generator's range still lands on a target.
    return index < targetCount ? index : targetCount - 1;
}
