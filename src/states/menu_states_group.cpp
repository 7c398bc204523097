#include "states/menu_states_group.h"

#include <string>

#include "elements/catalog/interface_widgets.h"

namespace tav::states {

MenuStatesGroup::MenuStatesGroup(FrontEnd& frontEnd, SaveGame& save)
    : GameGroup("menu_group"),
      publisher_("menu_group::quentara_screen", scenes::SplashScreenScene::kPublisherFile,
                 frontEnd),
      studio_("menu_group::pelorin_screen", "ui/pelorin_screen/pelorin_screen.xml", frontEnd),
      landing_("menu_group::landing_page", "ui/landing_page/landing_page.xml", frontEnd),
      background_("menu_group::background_page", "ui/background_page/background_page.xml",
                  frontEnd),
      mainMenu_("menu_group::main_menu", "ui/main_menu/main_menu.xml", frontEnd),
      credits_("menu_group::credits_page", "ui/credits_page/credits_page.xml", frontEnd),
      endPage_("menu_group::end_page", "ui/end_page/end_page.xml", frontEnd),
      endGameMenu_("menu_group::end_game_menu", "ui/end_game_menu/end_game_menu.xml", frontEnd,
                   save, [this]() -> scenes::LoadingPageScene& { return loadingPage_.scene(); }),
      profileList_("menu_group::select_game_menu", "ui/select_game_menu/select_game_menu.xml",
                   frontEnd, save),
      newProfile_("menu_group::select_player_menu", "ui/select_player_menu/select_player_menu.xml",
                  frontEnd, save),
      options_("menu_group::option_menu", "ui/option_menu/option_menu.xml", frontEnd, save,
               frontEnd.services.displayModes()),
      deleteQuestion_("menu_group::yes_no_delete_game_menu", scenes::YesNoScene::kDeleteFile,
                      frontEnd),
      resolutionQuestion_("menu_group::yes_no_confirm_screen_resolution_menu",
                          scenes::YesNoScene::kResolutionFile, frontEnd),
      loadingPage_("menu_group::loading_page", std::string(interface_widgets::kLoadingPageFile),
                   frontEnd, save, game_),
      levelSelection_("menu_group::select_level_menu", "ui/select_level_menu/select_level_menu.xml",
                      frontEnd, save,
                      [this]() -> scenes::LoadingPageScene& { return loadingPage_.scene(); }),
      playerEvolution_("menu_group::player_evolution_menu",
                       "ui/player_evolution_menu/player_evolution_menu.xml", frontEnd, save),
      game_(frontEnd, save, endGameMenu_.scene().result) {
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
    addState(&game_);
}

}  // namespace tav::states
