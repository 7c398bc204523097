#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "elements/catalog/level_table.h"
#include "pages/level_detail_panel.h"
#include "pages/menu_scene.h"
#include "ui/ui_style.h"

class SaveGame;
struct SaveGameProfile;

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace vantrel::ui {
class Label;
class ScrollContainer;
class Slider;
}  // namespace vantrel::ui

namespace tav::ui_custom {
class NumberStripe;
}  // namespace tav::ui_custom

namespace tav::scenes {

class LoadingPageScene;

// Where the player of the current profile picks a level: the character plate on top, and a
// strip of level plates beneath, one per entry of the level table, with a slider and arrows.
// Tapping an unlocked plate closes the gap beside the selected one and opens it beside the
// tapped one, where the level detail panel shows the level and starts it.
class SelectLevelMenuScene final : public MenuScene {
  public:
    // The plate records, the end plate included.
    static constexpr int kMaxPlates = level_table::kMaxLevels + 1;

    struct LevelPlate {
        vantrel::ui::UINode* root = nullptr;
        vantrel::ui::Label* numberLabel = nullptr;
        vantrel::ui::Label* captionLabel = nullptr;
        vantrel::ui::Image* plateImage = nullptr;
        // The rest only on unlocked plates.
        vantrel::ui::Button* selectButton = nullptr;
        vantrel::ui::Image* scoreCaption = nullptr;
        ui_custom::NumberStripe* scoreStripe = nullptr;
        // Time, particle loss and purity, bronze to gold in each.
        std::array<vantrel::ui::Image*, 9> medals{};
        std::string titleTextId;
        std::string descriptionTextId;
    };

    // loadingPage reaches the loading page, which the page fills before asking for it; the owner
    // of both pages gives it. Without it the page cannot start a level.
    SelectLevelMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save,
                         std::function<LoadingPageScene&()> loadingPage = {});

    void activate() override;
    void deactivate() override;
    // Escape is the back button.
    void handleInputEvent(vantrel::input::InputEvent* event) override;
    // Only events of a press on this page stay here.
    bool consumesEvent(const vantrel::input::InputEvent* event,
                       vantrel::engine::Node* capturedWidget) const override;

    bool isReady() const { return ready_; }
    int selectedLevel() const { return selectedLevel_; }
    int plateCount() const { return plateCount_; }
    const LevelPlate& plate(int index) const { return plates_.at(static_cast<std::size_t>(index)); }
    vantrel::ui::ScrollContainer& strip() const { return *strip_; }
    vantrel::ui::Slider& slider() const;
    const LevelDetailPanel& panel() const { return panel_; }
    // The plate layout's width: a plate's step along the strip, and the panel's gap.
    float plateWidth() const { return plateWidth_; }
    float gapWidth() const { return gapWidth_; }
    float contentWidth() const { return contentWidth_; }

  private:
    // The four templates whose styles the build keeps.
    enum Template { buttonTemplate, stripeTemplate, numberTemplate, captionTemplate, kTemplates };

    static void captureTemplateStyle(vantrel::ui::UIStyle& style, const std::string& type,
                                     vantrel::ui::UIScene& scene);
    void buildStrip();
    void buildUnlockedPlate(int index, const SaveGameProfile& profile);
    void buildLockedPlate(int index);
    void buildEndPlate(int index);
    void addPlateBase(int index, const char* plateTexture);
    void placeFromTemplate(vantrel::ui::UINode& part, const vantrel::ui::UIStyle& style) const;
    void fillCharacterPlate();
    void alignToBottom();
    void showLevelDetails(int level);
    void movePlates(int from, float dx, std::optional<int> target);
    void playIntro();
    void playExit(std::shared_ptr<vantrel::engine::Invocation> completion);

    void onSliderMoved(float fraction);
    void onArrowLeft();
    void onArrowRight();
    // The slider and the strip with it to an arrow's step; none at the slider's end.
    void stepSliderTo(std::optional<float> value);
    void onPlateTapped(int level);
    void onBack();
    void onStart();
    void goToMainMenu();
    void goToLoadingPage();
    void setReady();
    void reopenPanel(int level);

    SaveGame& save_;
    std::function<LoadingPageScene&()> loadingPage_;
    const SaveGameProfile* profile_ = nullptr;
    bool ready_ = true;
    int selectedLevel_ = -1;
    int plateCount_ = 0;
    std::array<LevelPlate, kMaxPlates> plates_;
    std::array<vantrel::ui::UIStyle, kTemplates> templates_;
    vantrel::ui::ScrollContainer* strip_ = nullptr;
    vantrel::engine::Point plateOrigin_;
    float plateWidth_ = 0.0f;
    float gapWidth_ = 0.0f;
    float contentWidth_ = 0.0f;
    LevelDetailPanel panel_;
    vantrel::ui::UINode* characterGroup_ = nullptr;
    vantrel::ui::UINode* platesGroup_ = nullptr;
    std::shared_ptr<vantrel::audio::AudioSource> plateMoveSound_;
    ButtonHover back_;
    ButtonHover start_;
};

}  // namespace tav::scenes
