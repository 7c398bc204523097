#pragma once

#include "pages/menu_scene.h"

namespace tav::scenes {

// Play (the profile list), options, credits and quit. Escape quits too. It lets every event
// through to the pages beneath it.
class MainMenuScene final : public MenuScene {
  public:
    MainMenuScene(std::string interfaceFile, FrontEnd& frontEnd);

    void activate() override;
    // Escape quits, as the quit button does.
    void handleInputEvent(vantrel::input::InputEvent* event) override;
    bool consumesEvent(const vantrel::input::InputEvent* event,
                       vantrel::engine::Node* capturedWidget) const override;

  private:
    void playTapped();
    void optionsTapped();
    void creditsTapped();
    void quitTapped();
    void showOptions();
    void showCredits();

    ButtonHover play_;
    ButtonHover options_;
    ButtonHover credits_;
    ButtonHover quit_;
};

}  // namespace tav::scenes
