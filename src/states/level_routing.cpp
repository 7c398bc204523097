/*
 * Picks the page that follows a completed level from the level number and the profile's evolution
 * stage.
 */
#include "states/level_routing.h"

#include <initializer_list>

namespace tav::states {

const char* pageAfterLevel(std::int32_t levelNumber, std::uint32_t evolutionStage) {
    struct Evolution {
        std::int32_t level;
        std::uint32_t stageBelow;
    };
    for (const Evolution evolution : {Evolution{5, 1}, Evolution{18, 2}, Evolution{36, 3}}) {
        // Level 18 at stage 1 gives the evolution page; at stage 2 it falls through to the tally.
        if (levelNumber == evolution.level && evolutionStage < evolution.stageBelow) {
            return "menu_group::player_evolution_menu";
        }
    }
    if (levelNumber == 60)
        return "menu_group::end_page";
    return "menu_group::end_game_menu";
}

}  // namespace tav::states
