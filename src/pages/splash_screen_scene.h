#pragma once

#include "pages/menu_scene.h"

namespace tav::scenes {

// A logo screen: it fades in for 1.3 s, stands for 1.3 s and fades out for 0.8 s, whatever the
// player does. The publisher's screen then gives way to the studio's; the studio's shows the
// distributor's logo on white for as long again and then opens the menus.
class SplashScreenScene final : public MenuScene {
  public:
    static constexpr const char* kPublisherFile = "ui/quentara_screen/quentara_screen.xml";

    using MenuScene::MenuScene;

    void activate() override;

  private:
    void onLogoFinished();
    void onLogosDone();
};

}  // namespace tav::scenes
