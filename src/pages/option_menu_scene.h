#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "pages/menu_scene.h"
#include "platform/linux/display_mode.h"

class SaveGame;

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace tav::scenes {

// Screen size (among those the display offers at 60 Hz), language and the two volumes. Volumes
// act while a slider moves and are saved on leaving; apply saves a new language and rebuilds the
// page in it; a new screen size is switched to at once and kept or undone by the question.
class OptionMenuScene final : public MenuScene {
  public:
    static constexpr std::size_t kResolutions = vantrel::platform::supportedDisplayModes.size();
    static constexpr std::int32_t kLanguages = 8;
    // The display's 60 Hz modes looked at; any beyond are ignored.
    static constexpr std::size_t kMaxDisplayModes = 1024;
    static constexpr const char* kQuestion = "menu_group::yes_no_confirm_screen_resolution_menu";

    OptionMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save,
                    const vantrel::platform::DisplayModeProvider& displayModes);

    void activate() override;
    // Stops the cog sounds, then drops the widgets.
    void deactivate() override;
    // Runs a language change's rebuild, which must not happen inside the apply button's handler.
    void update(double dt) override;
    // Escape is the back button.
    void handleInputEvent(vantrel::input::InputEvent* event) override;
    bool consumesEvent(const vantrel::input::InputEvent* event,
                       vantrel::engine::Node* capturedWidget) const override;

    // The arrows: the selection moves and wraps; the resolution skips what the display lacks.
    void nextResolution();
    void previousResolution();
    void nextLanguage();
    void previousLanguage();

    std::int32_t selectedResolution() const { return selectedResolution_; }
    std::int32_t selectedLanguage() const { return selectedLanguage_; }
    bool isResolutionAvailable(std::size_t index) const { return resolutionAvailable_[index]; }
    vantrel::ui::Image& musicLevelBar() const { return *musicLevelBar_; }
    vantrel::ui::Image& effectsLevelBar() const { return *effectsLevelBar_; }
    const std::shared_ptr<vantrel::audio::AudioSource>& clickSound() const { return clickSound_; }

    static const std::array<const char*, kResolutions> kResolutionLabels;
    static const std::array<const char*, kLanguages> kLanguageLabels;

  private:
    // The options page's own buttons.
    void onApply();
    void onBack();
    void onMusicVolumeChanged(float position);
    void onEffectsVolumeChanged(float position);

    // The question's callbacks.
    void storeResolution();
    void restoreResolutionInUse();
    void restoreResolutionInUseAndLeave();

    // The table entry of the screen the game shows: the saved size, or the window's where the
    // game started at the window's size because the display lacks the saved one.
    std::int32_t currentResolution() const;

    // Switches the display to the table entry and re-centres the interface on it.
    void switchDisplayTo(std::int32_t index);
    void askAboutResolution(void (OptionMenuScene::*onNo)());
    void applyLanguage();
    // The next available entry in the direction, wrapping; the current one when none is.
    void stepResolution(std::int32_t step);
    void stepLanguage(std::int32_t step);
    void showOnly(std::span<const char* const> labels, std::size_t shown) const;
    void findAvailableResolutions();
    vantrel::ui::Image& makeLevelBar(const char* slider, float dy,
                                     void (OptionMenuScene::*changed)(float));
    void showVolume(vantrel::ui::Image& bar, const std::array<vantrel::ui::Image*, 3>& cogs,
                    float volume) const;

    SaveGame& save_;
    const vantrel::platform::DisplayModeProvider& displayModeProvider_;
    std::int32_t selectedResolution_ = 0;
    // What a declined or timed-out question goes back to, and what a choice is compared with.
    std::int32_t resolutionInUse_ = 0;
    std::array<bool, kResolutions> resolutionAvailable_{};
    std::int32_t selectedLanguage_ = 0;
    std::array<vantrel::platform::DisplayMode, kMaxDisplayModes> displayModes_{};
    ButtonHover back_;
    ButtonHover apply_;
    vantrel::ui::Image* musicLevelBar_ = nullptr;
    vantrel::ui::Image* effectsLevelBar_ = nullptr;
    std::array<vantrel::ui::Image*, 3> musicCogs_{};
    std::array<vantrel::ui::Image*, 3> effectsCogs_{};
    std::array<std::shared_ptr<vantrel::audio::AudioSource>, 2> cogSliderSounds_;
    std::shared_ptr<vantrel::audio::AudioSource> clickSound_;
    bool rebuildPending_ = false;
};

}  // namespace tav::scenes
