#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "pages/menu_scene.h"
#include "ui/ui_style.h"

class SaveGame;

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace vantrel::ui {
class Label;
class ScrollContainer;
class Slider;
}  // namespace vantrel::ui

namespace tav::ui_custom {
class CharacterThumb;
}  // namespace tav::ui_custom

namespace tav::scenes {

// The profile list: one cell per saved profile in a scrolling column, continue or delete (after
// a question) a profile, start a new one, back to the main menu beneath.
class SelectGameMenuScene final : public MenuScene {
  public:
    static constexpr std::size_t kMaxProfiles = 20;
    static constexpr float kArrowStep = 0.6f;
    static constexpr const char* kDeleteQuestion = "menu_group::yes_no_delete_game_menu";

    // What one cell shows; the widgets belong to the list.
    struct ProfileCell {
        vantrel::ui::UINode* root = nullptr;
        vantrel::ui::Image* plate = nullptr;
        ui_custom::CharacterThumb* thumb = nullptr;
        vantrel::ui::Label* dateLabel = nullptr;
        vantrel::ui::Label* stageLabel = nullptr;
        vantrel::ui::Label* levelsLabel = nullptr;
        vantrel::ui::Button* selectButton = nullptr;
        vantrel::ui::Button* deleteButton = nullptr;
        std::uint32_t profileId = 0;
    };

    SelectGameMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save);

    void activate() override;
    // Escape is the back button; no event reaches the main menu beneath.
    void handleInputEvent(vantrel::input::InputEvent* event) override;

    std::size_t cellCount() const { return cellCount_; }
    const ProfileCell& cell(std::size_t i) const { return cells_.at(i); }
    vantrel::ui::ScrollContainer& profileList() const { return *profileList_; }
    vantrel::ui::Slider& slider() const;

  private:
    // The six cell templates whose styles the build keeps.
    enum Template {
        thumbTemplate,
        dateTemplate,
        stageTemplate,
        levelsTemplate,
        selectTemplate,
        deleteTemplate,
        kTemplates
    };

    static void captureTemplateStyle(vantrel::ui::UIStyle& style, const std::string& type,
                                     vantrel::ui::UIScene& scene);
    void buildSavedProfileList();
    void buildCell(std::size_t slot, vantrel::engine::Point origin, float plateHeight);
    void hideTemplates();
    void playIntro();
    void playOutro(std::shared_ptr<vantrel::engine::Invocation> completion, bool fadeBeneath);

    void onSliderMoved(float fraction);
    void onArrowUp();
    void onArrowDown();
    void scrollToSlider();
    void onContinueGame(std::uint32_t profileId);
    void onNewGame();
    void onBack();
    void onDeleteGame(std::uint32_t profileId);
    void confirmDelete(std::uint32_t profileId);
    void showLevelSelection();
    void showNewProfile();
    void closePage();

    SaveGame& save_;
    std::array<ProfileCell, kMaxProfiles> cells_;
    std::size_t cellCount_ = 0;
    vantrel::ui::ScrollContainer* profileList_ = nullptr;
    // The list's content: one plate height per cell.
    float listHeight_ = 0.0f;
    std::array<vantrel::ui::UIStyle, kTemplates> cellStyles_;
    vantrel::ui::UIStyle containerStyle_;
    vantrel::ui::StretchedImage* overlay_ = nullptr;
    std::shared_ptr<vantrel::audio::AudioSource> introSound_;
    std::shared_ptr<vantrel::audio::AudioSource> outroSound_;
    vantrel::ui::UINode* topGroup_ = nullptr;
    vantrel::ui::UINode* panelGroup_ = nullptr;
    vantrel::ui::UINode* backGroup_ = nullptr;
    vantrel::ui::UINode* cogGroup_ = nullptr;
    ButtonHover newGame_;
    ButtonHover back_;
    // Set by the first outro: later taps and Escape during it are ignored.
    bool leaving_ = false;
};

}  // namespace tav::scenes
