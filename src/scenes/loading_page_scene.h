#pragma once

#include <cstdint>
#include <string>

#include "scenes/menu_scene.h"

namespace tav::scenes {

// Where a level is built: a job on the loading thread builds it and hands it to "game" while
// the page shows a tutorial picture; then the player goes on into the level.
class LoadingPageScene final : public MenuScene {
  public:
    LoadingPageScene(std::string interfaceFile, FrontEnd& frontEnd);

    // Written by whoever asks for the page, before the request: the 1-based level and the
    // particle whose loss counts against the player.
    std::int32_t levelNumber = 1;
    std::uint8_t rareState = 0;
    std::uint8_t rareColor = 0;
};

}  // namespace tav::scenes
