#pragma once

#include <cstdint>
#include <string>

#include "pages/level_loading.h"
#include "pages/menu_scene.h"

class SaveGame;

namespace tav::scenes {

class GameControl;

// Where a level is built: a job on the loading thread builds it, loads the images of the
// interface over it, judges the pages it leads to and hands it to "game" while the page shows a
// tutorial picture; then the player goes on into the level. A level that cannot be built, whose
// interface shows an image that cannot be loaded, or whose tally or end page could not be shown,
// is reported on the page, whose continue then leads back to the level list.
class LoadingPageScene final : public MenuScene {
  public:
    // The level list, where continue leads when the level could not be built.
    static constexpr const char* kLevelList = "menu_group::select_level_menu";

    LoadingPageScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save,
                     GameControl& game);

    // Written by whoever asks for the page, before the request: the 1-based level and the
    // particle whose loss counts against the player.
    std::int32_t levelNumber = 1;
    std::uint8_t rareState = 0;
    std::uint8_t rareColor = 0;

    void activate() override;
    // A job still running is waited for: it writes into the game group and the save.
    void deactivate() override;
    void update(double dt) override;

    // Whether the last job failed to build its level; read once the page is ready.
    bool levelFailed() const { return !failure_.empty(); }

  private:
    // On the loading thread.
    void loadLevel();
    void buildLevel();
    void showReady();
    void onTap();
    void onContinue();

    SaveGame& save_;
    GameControl& game_;
    LevelLoading loading_;
    ButtonHover continue_;
    bool ready_ = false;
    // Why the level was not built; written by the job, read after it has been joined.
    std::string failure_;
};

}  // namespace tav::scenes
