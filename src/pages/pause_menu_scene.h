#pragma once

#include <array>
#include <memory>
#include <string>

#include "elements/catalog/asking_sources.h"
#include "pages/menu_scene.h"

class SaveGame;

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace tav::scenes {

class GameControl;

// The page over a paused level: resume it, restart it, or give it up for the level list, and
// the effects volume, heard at once. Every way out waits for the page's fade, then keeps the
// volumes in the save. Every event stops here, so nothing reaches the level beneath.
class PauseMenuScene final : public MenuScene {
  public:
    static constexpr const char* kInterfaceFile =
        interface_widgets::screens_of::pauseMenu.file.data();
    static constexpr float kFadeTime = 0.4f;

    // The level and its in-level interface are the game group's.
    PauseMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save,
                   GameControl& game);

    void activate() override;

    vantrel::ui::Image& effectsLevelBar() const { return *effectsLevelBar_; }
    const std::array<vantrel::ui::Image*, 3>& effectsCogs() const { return effectsCogs_; }
    const std::array<std::shared_ptr<vantrel::audio::AudioSource>, 2>& cogSliderSounds() const {
        return cogSliderSounds_;
    }
    // Null until the way back to the level list darkens the screen.
    vantrel::ui::StretchedImage* darkening() const { return darkening_; }

  private:
    void onResume();
    void onRestart();
    void onMainMenu();
    void onEffectsVolumeChanged(float position);

    // The fades' completions.
    void resumeLevel();
    void restartLevel();
    void returnToLevelList();

    // The audio system's volumes into the save, which is written.
    void saveVolumes(bool withMusic);

    SaveGame& save_;
    GameControl& game_;
    ButtonHover restart_;
    ButtonHover mainMenu_;
    ButtonHover resume_;
    vantrel::ui::StretchedImage* darkening_ = nullptr;
    vantrel::ui::Image* effectsLevelBar_ = nullptr;
    std::array<vantrel::ui::Image*, 3> effectsCogs_{};
    // Made at each build after the gauge is set, so the first opening of a run is silent.
    std::array<std::shared_ptr<vantrel::audio::AudioSource>, 2> cogSliderSounds_;
};

}  // namespace tav::scenes
