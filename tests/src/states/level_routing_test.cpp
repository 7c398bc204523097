/*
 * Checks pageAfterLevel, which picks the menu page shown after a level from the level number and a
 * stage.
 */
#include "states/level_routing.h"

#include <gtest/gtest.h>

#include <string>

namespace tav::states {
namespace {

TEST(LevelRoutingTest, EvolutionsComeOnceEachAndTheLastLevelEndsTheGame) {
    struct Case {
        std::int32_t level;
        std::uint32_t stage;
        const char* page;
    };
    // 5, 18 and 36 give the evolution menu while the stage is below 1, 2 and 3; 60 gives the end
    // page at both stages tried; 1 and 6 give the end-game menu.
    const Case cases[] = {
        {5, 0, "menu_group::player_evolution_menu"},
        {5, 1, "menu_group::end_game_menu"},
        {18, 1, "menu_group::player_evolution_menu"},
        {18, 2, "menu_group::end_game_menu"},
        {18, 0, "menu_group::player_evolution_menu"},
        {36, 2, "menu_group::player_evolution_menu"},
        {36, 3, "menu_group::end_game_menu"},
        {60, 0, "menu_group::end_page"},
        {60, 3, "menu_group::end_page"},
        {1, 0, "menu_group::end_game_menu"},
        {6, 0, "menu_group::end_game_menu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(pageAfterLevel(c.level, c.stage)), c.page)
            << "level " << c.level << ", stage " << c.stage;
    }
}

}  // namespace
}  // namespace tav::states
