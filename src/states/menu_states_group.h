#pragma once

#include "fsm/fsm_group.h"
#include "fsm/ui_scene_state.h"
#include "scenes/background_page.h"
#include "scenes/credits_scene.h"
#include "scenes/end_game_menu_scene.h"
#include "scenes/end_page_scene.h"
#include "scenes/landing_page_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/splash_screen_scene.h"
#include "states/front_end.h"

namespace tav::states {

// "menu_group": every page of the front end, each a state that builds its interface scene on
// entry. The logos come first, then the background page lies at the bottom of the stack with
// the pages over it. The pages of the profiles, levels, loading, tally, options, questions and
// the level itself join the table as they are built.
class MenuStatesGroup final : public vantrel::fsm::GameGroup {
  public:
    MenuStatesGroup(FrontEnd& frontEnd, SaveGame& save);

    vantrel::fsm::UISceneState<scenes::SplashScreenScene>& publisherScreen() { return publisher_; }
    vantrel::fsm::UISceneState<scenes::SplashScreenScene>& studioScreen() { return studio_; }
    vantrel::fsm::UISceneState<scenes::LandingPageScene>& landingPage() { return landing_; }
    vantrel::fsm::UISceneState<scenes::BackgroundPage>& backgroundPage() { return background_; }
    vantrel::fsm::UISceneState<scenes::MainMenuScene>& mainMenu() { return mainMenu_; }
    vantrel::fsm::UISceneState<scenes::CreditsScene>& creditsPage() { return credits_; }
    vantrel::fsm::UISceneState<scenes::EndPageScene>& endPage() { return endPage_; }
    vantrel::fsm::UISceneState<scenes::EndGameMenuScene>& endGameMenu() { return endGameMenu_; }

  private:
    vantrel::fsm::UISceneState<scenes::SplashScreenScene> publisher_;
    vantrel::fsm::UISceneState<scenes::SplashScreenScene> studio_;
    vantrel::fsm::UISceneState<scenes::LandingPageScene> landing_;
    vantrel::fsm::UISceneState<scenes::BackgroundPage> background_;
    vantrel::fsm::UISceneState<scenes::MainMenuScene> mainMenu_;
    vantrel::fsm::UISceneState<scenes::CreditsScene> credits_;
    vantrel::fsm::UISceneState<scenes::EndPageScene> endPage_;
    vantrel::fsm::UISceneState<scenes::EndGameMenuScene> endGameMenu_;
};

}  // namespace tav::states
