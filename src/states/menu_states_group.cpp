/*
 * Builds every front-end page as a state of the menu group. Each gets a state name, an interface
 * file and the front end, plus the save where it needs it. Pages that start a level reach the
 * loading page through a lambda. The loading page hands built levels to the game group, and the
 * game group sends each level's result to the end-of-game menu. States are added in a fixed table
 * order.
 */
#include "states/menu_states_group.h"

#include <string>

#include "elements/catalog/asking_sources.h"

namespace tav::states {

namespace screens_of = interface_widgets::screens_of;

MenuStatesGroup::MenuStatesGroup(FrontEnd& frontEnd, SaveGame& save)
    : GameGroup("menu_group"),
      publisher_("menu_group::quentara_screen", scenes::SplashScreenScene::kPublisherFile,
                 frontEnd),
      studio_("menu_group::pelorin_screen", std::string(screens_of::studioScreen.file), frontEnd),
      landing_("menu_group::landing_page", std::string(screens_of::landingPage.file), frontEnd),
      background_("menu_group::background_page", std::string(screens_of::backgroundPage.file),
                  frontEnd),
      mainMenu_("menu_group::main_menu", std::string(screens_of::mainMenu.file), frontEnd),
      credits_("menu_group::credits_page", std::string(screens_of::creditsPage.file), frontEnd),
      endPage_("menu_group::end_page", std::string(screens_of::endPage.file), frontEnd),
      endGameMenu_("menu_group::end_game_menu", std::string(screens_of::endGameMenu.file), frontEnd,
                   save, [this]() -> scenes::LoadingPageScene& { return loadingPage_.scene(); }),
      profileList_("menu_group::select_game_menu", std::string(screens_of::profileList.file),
                   frontEnd, save),
      newProfile_("menu_group::select_player_menu", std::string(screens_of::newProfile.file),
                  frontEnd, save),
      options_("menu_group::option_menu", std::string(screens_of::options.file), frontEnd, save,
               frontEnd.services.displayModes()),
      deleteQuestion_("menu_group::yes_no_delete_game_menu", scenes::YesNoScene::kDeleteFile,
                      frontEnd),
      resolutionQuestion_("menu_group::yes_no_confirm_screen_resolution_menu",
                          scenes::YesNoScene::kResolutionFile, frontEnd),
      loadingPage_("menu_group::loading_page", std::string(screens_of::loadingPage.file), frontEnd,
                   save, game_),
      levelSelection_("menu_group::select_level_menu", std::string(screens_of::levelSelection.file),
                      frontEnd, save,
                      [this]() -> scenes::LoadingPageScene& { return loadingPage_.scene(); }),
      playerEvolution_("menu_group::player_evolution_menu",
                       std::string(screens_of::playerEvolution.file), frontEnd, save),
      // A won level is booked as it ends, before any page after it is built: a page that cannot
      // be shown ends the game without losing the win.
      game_(frontEnd, save,
            [this](const LevelResult& result) { endGameMenu_.scene().recordLevelResult(result); }) {
    // Table order; the first is the group's initial state.
    addState(&publisher_);
    addState(&studio_);
    addState(&landing_);
    addState(&background_);
    addState(&mainMenu_);
    addState(&profileList_);
    addState(&newProfile_);
    addState(&levelSelection_);
    addState(&loadingPage_);
    addState(&endGameMenu_);
    addState(&options_);
    addState(&deleteQuestion_);
    addState(&resolutionQuestion_);
    addState(&playerEvolution_);
    addState(&credits_);
    addState(&endPage_);
    // game_ is added last, after every page, even though levels are only started from the loading
    // page.
    addState(&game_);
}

}  // namespace tav::states
