#pragma once

#include "fsm/fsm_group.h"
#include "fsm/ui_scene_state.h"
#include "pages/background_page.h"
#include "pages/credits_scene.h"
#include "pages/end_game_menu_scene.h"
#include "pages/end_page_scene.h"
#include "pages/front_end.h"
#include "pages/landing_page_scene.h"
#include "pages/loading_page_scene.h"
#include "pages/main_menu_scene.h"
#include "pages/option_menu_scene.h"
#include "pages/player_evolution_menu_scene.h"
#include "pages/select_game_menu_scene.h"
#include "pages/select_level_menu_scene.h"
#include "pages/select_player_menu_scene.h"
#include "pages/splash_screen_scene.h"
#include "pages/yes_no_scene.h"
#include "states/game_states_group.h"

class SaveGame;

namespace tav::states {

// "menu_group": every page of the front end, each a state that builds its interface scene on
// entry. The logos come first, then the background page lies at the bottom of the stack with
// the pages over it. The level's own group, "game", is in the table too.
class MenuStatesGroup final : public vantrel::fsm::GameGroup {
  public:
    MenuStatesGroup(FrontEnd& frontEnd, SaveGame& save);

    vantrel::fsm::UISceneState<scenes::LoadingPageScene>& loadingPage() { return loadingPage_; }
    GameStatesGroup& game() { return game_; }

  private:
    vantrel::fsm::UISceneState<scenes::SplashScreenScene> publisher_;
    vantrel::fsm::UISceneState<scenes::SplashScreenScene> studio_;
    vantrel::fsm::UISceneState<scenes::LandingPageScene> landing_;
    vantrel::fsm::UISceneState<scenes::BackgroundPage> background_;
    vantrel::fsm::UISceneState<scenes::MainMenuScene> mainMenu_;
    vantrel::fsm::UISceneState<scenes::CreditsScene> credits_;
    vantrel::fsm::UISceneState<scenes::EndPageScene> endPage_;
    vantrel::fsm::UISceneState<scenes::EndGameMenuScene> endGameMenu_;
    vantrel::fsm::UISceneState<scenes::SelectGameMenuScene> profileList_;
    vantrel::fsm::UISceneState<scenes::SelectPlayerMenuScene> newProfile_;
    vantrel::fsm::UISceneState<scenes::OptionMenuScene> options_;
    vantrel::fsm::UISceneState<scenes::YesNoScene> deleteQuestion_;
    vantrel::fsm::UISceneState<scenes::YesNoScene> resolutionQuestion_;
    vantrel::fsm::UISceneState<scenes::LoadingPageScene> loadingPage_;
    vantrel::fsm::UISceneState<scenes::SelectLevelMenuScene> levelSelection_;
    vantrel::fsm::UISceneState<scenes::PlayerEvolutionMenuScene> playerEvolution_;
    GameStatesGroup game_;
};

}  // namespace tav::states
