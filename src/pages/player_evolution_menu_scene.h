#pragma once

#include <memory>
#include <string>

#include "pages/menu_scene.h"
#include "ui/ui_style.h"

class SaveGame;

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace tav::ui_custom {
class CharacterThumb;
}  // namespace tav::ui_custom

namespace tav::scenes {

// The page on which the current profile's character evolves: entering it raises the stage and
// writes the save; the picture of the new stage fades in over the old one beside the new
// stage's story, and the one button leads on to the end-of-level tally.
class PlayerEvolutionMenuScene final : public MenuScene {
  public:
    // Seconds the new picture takes to cover the old one.
    static constexpr float kFadeTime = 5.0f;

    PlayerEvolutionMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save);

    void activate() override;

    // The character before and after this entry's evolution; null without a current profile.
    ui_custom::CharacterThumb* oldThumb() const { return oldThumb_; }
    ui_custom::CharacterThumb* newThumb() const { return newThumb_; }

  private:
    static void captureThumbStyle(vantrel::ui::UIStyle& style, const std::string& type,
                                  vantrel::ui::UIScene& scene);
    void showEvolution();
    ui_custom::CharacterThumb& addThumb(std::uint32_t characterId, std::uint32_t stage);
    void showStory(std::uint32_t characterId, std::uint32_t stage);
    void stretchToScreen();
    void onContinue();

    SaveGame& save_;
    vantrel::ui::UIStyle thumbStyle_;
    ButtonHover continue_;
    ui_custom::CharacterThumb* oldThumb_ = nullptr;
    ui_custom::CharacterThumb* newThumb_ = nullptr;
    std::shared_ptr<vantrel::audio::AudioSource> sound_;
};

}  // namespace tav::scenes
