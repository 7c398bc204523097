#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "pages/menu_scene.h"
#include "ui/ui_style.h"

class SaveGame;

namespace vantrel::animation {
class IAnimation;
}  // namespace vantrel::animation

namespace vantrel::ui {
class Label;
class ScrollContainer;
}  // namespace vantrel::ui

namespace tav::ui_custom {
class CharacterThumb;
}  // namespace tav::ui_custom

namespace tav::scenes {

// The new profile page: six characters on a strip that the arrows move by one plate, the story of
// the one in the middle beneath, continue (creates the profile) and back.
class SelectPlayerMenuScene final : public MenuScene {
  public:
    static constexpr std::int32_t kCharacters = 6;
    static constexpr float kPlateSpacing = 285.0f;
    // Where the strip stands with character 3 in the middle.
    static constexpr float kStartScroll = -205.0f;

    SelectPlayerMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save);

    void activate() override;
    // Escape is the back button.
    void handleInputEvent(vantrel::input::InputEvent* event) override;
    bool consumesEvent(const vantrel::input::InputEvent* event,
                       vantrel::engine::Node* capturedWidget) const override;

    std::int32_t selectedCharacter() const { return selectedCharacter_; }
    vantrel::ui::ScrollContainer& strip() const { return *strip_; }
    const std::string& storyTextId(std::int32_t character) const;

  private:
    // One character of the strip.
    struct CharacterPlate {
        vantrel::ui::UINode* plate = nullptr;
        vantrel::ui::Image* background = nullptr;
        std::array<vantrel::ui::Image*, 4> cogs{};
        ui_custom::CharacterThumb* thumb = nullptr;
        std::string storyTextId;
    };

    static void captureThumbStyle(vantrel::ui::UIStyle& style, const std::string& type,
                                  vantrel::ui::UIScene& scene);
    void buildCharacterList();
    // A plate's node at that place of the strip with its turning cogs and its background, from
    // the templates whose top left corner is `origin`.
    vantrel::ui::UINode& addPlateFrame(float x, vantrel::engine::Point origin,
                                       std::array<vantrel::ui::Image*, 4>& cogs,
                                       vantrel::ui::Image*& background);
    void stretchBands();
    void playIntro();
    void playExit(std::shared_ptr<vantrel::engine::Invocation> completion);
    void showStory(std::int32_t character);

    void showNextCharacter();
    void showPreviousCharacter();
    void onNextCharacterShown(std::int32_t before);
    void onPreviousCharacterShown(std::int32_t before);
    bool isScrolling() const;
    void scrollStripBy(float distance, void (SelectPlayerMenuScene::*shown)(std::int32_t));

    void onContinue();
    void onBack();
    void goToMainMenu();
    void createProfileAndContinue();

    SaveGame& save_;
    std::array<CharacterPlate, kCharacters> plates_;
    vantrel::ui::ScrollContainer* strip_ = nullptr;
    vantrel::ui::Label* story_ = nullptr;
    vantrel::ui::UIStyle thumbStyle_;
    std::int32_t selectedCharacter_ = 3;
    std::shared_ptr<vantrel::animation::IAnimation> scrollAnimation_;
    ButtonHover continue_;
    ButtonHover back_;
    vantrel::ui::UINode* slidingGroup_ = nullptr;
    vantrel::ui::UINode* fadingGroup_ = nullptr;
    vantrel::ui::StretchedImage* topBand_ = nullptr;
    vantrel::ui::StretchedImage* structureBand_ = nullptr;
    // Set by the first exit: later taps and Escape during the exit are ignored.
    bool leaving_ = false;
};

}  // namespace tav::scenes
