#pragma once

#include "pages/menu_scene.h"

namespace tav::scenes {

// The title screen after the logos: the logo, the structure and the glow fade in, then the
// character; its one button leads to the main menu, 1.2 s after the tap.
class LandingPageScene final : public MenuScene {
  public:
    LandingPageScene(std::string interfaceFile, FrontEnd& frontEnd);

    void activate() override;

  private:
    void playIntro();
    void continueTapped();
    void showMainMenu();

    ButtonHover continueHover_;
};

}  // namespace tav::scenes
