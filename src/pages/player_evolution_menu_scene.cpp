/*
 * Builds the page shown when a character evolves. It pauses the main music and, through a style
 * hook set before the interface loads, records the style of the thumbs' place. It then advances
 * the profile's stage and adds a thumb for the old stage and one for the new, whose picture fades
 * in, with the new stage's story. Finally it widens the screen's bands to the full display;
 * continue changes to the end-game page.
 */
#include "pages/player_evolution_menu_scene.h"

#include <optional>
#include <utility>

#include "animations/animation.h"
#include "animations/builder.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "logging/log.h"
#include "pages/page_music.h"
#include "pages/player_evolution.h"
#include "pages/widget_regrouping.h"
#include "platform/linux/display_mode.h"
#include "profile/save_game.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/interface_elements.h"
#include "ui/label.h"
#include "ui_custom/character_thumb.h"

namespace tav::scenes {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::engine::Node;
using vantrel::ui::Image;
using vantrel::ui::StretchedImage;

namespace {

constexpr const char* kThumbPlace = "character_tumb_start";
constexpr const char* kEvolutionSound = "audio/sfx/ui/evolution.wav";
// Where both thumbs show the character's name plate.
constexpr vantrel::engine::Point kLabelPosition{-45.0f, 170.0f};

}  // namespace

PlayerEvolutionMenuScene::PlayerEvolutionMenuScene(std::string interfaceFile, FrontEnd& frontEnd,
                                                   SaveGame& save)
    : MenuScene(std::move(interfaceFile), frontEnd),
      save_(save),
      continue_("continue_bt",
                {{"cog_01", 360.0f}, {"cog_02", 360.0f}, {"cog_05", 360.0f}, {"cog_06", 360.0f}}) {}

// Called for each style as the interface loads; the scene is cast to this page, and only the style
// named kThumbPlace is copied, so the last such style wins.
void PlayerEvolutionMenuScene::captureThumbStyle(vantrel::ui::UIStyle& style, const std::string&,
                                                 vantrel::ui::UIScene& scene) {
    if (style.name == kThumbPlace) {
        static_cast<PlayerEvolutionMenuScene&>(scene).thumbStyle_ = style;
    }
}

void PlayerEvolutionMenuScene::activate() {
    // The hook must be set before MenuScene::activate, since the styles are read while it builds
    // the widgets.
    pauseMainMusic();
    // A file without the thumbs' place must not inherit the last entry's.
    thumbStyle_ = {};
    setStyleHook(&PlayerEvolutionMenuScene::captureThumbStyle);
    MenuScene::activate();
    standTopOnShortScreen();
    if (thumbStyle_.name != kThumbPlace) {
        VANTREL_LOG(logERROR) << "The interface file " << getInterfaceFile() << " has no \""
                              << kThumbPlace << "\": the character stands at the top left";
    }
    bindButton(continue_, this, &PlayerEvolutionMenuScene::onContinue).setHoverSoundEnabled(true);
    centerCogs({"cog_01", "cog_02", "cog_05", "cog_06"});
    showEvolution();
    sound_ = vantrel::audio::AudioSystem::instance().createSource(kEvolutionSound, false, 1.0f, {});
    sound_->play();
    stretchToScreen();
}

void PlayerEvolutionMenuScene::showEvolution() {
    // Cleared first, so with no profile the page shows no thumbs rather than pointers into an
    // earlier build.
    oldThumb_ = nullptr;
    newThumb_ = nullptr;
    const SaveGameProfile* profile = save_.currentProfileRecord();
    if (profile == nullptr) {
        VANTREL_LOG(logERROR) << "The evolution page has no current profile to show";
        return;
    }
    oldThumb_ = &addThumb(profile->characterId, profile->evolutionStage);
    advanceEvolution(save_);
    // The stage is read again after the advance; at the last stage the clamp keeps it, so both
    // thumbs show the same stage.
    newThumb_ = &addThumb(profile->characterId, profile->evolutionStage);
    if (Image* picture = newThumb_->characterImage()) {
        picture->setOpacity(0.0f);
        addAnimation(
            Builder(GroupKind::parallel)
                .animate<Image, LinearEase, Node::property_opacity_>(picture, 1.0f, kFadeTime)
                .build());
    }
    showStory(profile->characterId, profile->evolutionStage);
}

ui_custom::CharacterThumb& PlayerEvolutionMenuScene::addThumb(std::uint32_t characterId,
                                                              std::uint32_t stage) {
    // Both thumbs are built from the captured style, so they stand at the same place.
    auto& thumb = *getUIRoot().addChild(std::make_unique<ui_custom::CharacterThumb>(thumbStyle_));
    thumb.setCharacter(static_cast<std::int32_t>(characterId), kLabelPosition,
                       static_cast<std::int32_t>(stage));
    return thumb;
}

// With no story for the stage, the label keeps the file's text; a widget of another kind is logged
// and left alone.
void PlayerEvolutionMenuScene::showStory(std::uint32_t characterId, std::uint32_t stage) {
    const std::optional<std::string> story = ui_custom::characterStoryOf(
        static_cast<std::int32_t>(characterId), static_cast<std::int32_t>(stage));
    if (!story) {
        // The label keeps the text of the interface file.
        return;
    }
    auto* label = dynamic_cast<vantrel::ui::Label*>(&widget("character_story"));
    if (label == nullptr) {
        VANTREL_LOG(logERROR) << vantrel::ui::interfaceFileReason(
            getInterfaceFile(), vantrel::ui::wrongKindReason("character_story", "label"));
        return;
    }
    label->setLayoutFlags(vantrel::ui::Label::kBBCode | vantrel::ui::Label::kAlignCenter);
    label->setTextId(*story);
}

// Widens the top band and the structure bar to the display's width, measured from the screen's
// left edge in root coordinates.
void PlayerEvolutionMenuScene::stretchToScreen() {
    const vantrel::engine::Point offset = getUIRoot().getPosition();
    const float width = vantrel::platform::currentDisplayMode.width;

    const auto* top = dynamic_cast<const StretchedImage*>(&widget("left_stretch_black"));
    const auto* structure = dynamic_cast<const StretchedImage*>(&widget("structure_04"));
    if (top == nullptr || structure == nullptr) {
        VANTREL_LOG(logERROR) << "The bands of " << getInterfaceFile()
                              << " are not stretched images";
        return;
    }
    // The band over the screen's top edge, down to the interface's own band.
    auto& band = *getUIRoot().addChild(
        std::make_unique<StretchedImage>(width, top->getHeight() + offset.y, top->getTexture()));
    band.setPosition(-offset.x, -offset.y);

    auto bar =
        std::make_unique<StretchedImage>(width, structure->getHeight(), structure->getTexture());
    // The bar keeps the structure's height and y but starts offset.x further left, so it spans the
    // whole screen width.
    bar->setPosition(structure->getX() - offset.x, structure->getY());
    // The z order sorts a child only as it is added.
    bar->setZ(structure->getZ());

    reorder(widget("character_list_container"), 3.0f);

    getUIRoot().addChild(std::move(bar));
}

void PlayerEvolutionMenuScene::onContinue() {
    // Replaces this page with the end-game page.
    post("menu_group::end_game_menu", vantrel::fsm::FSMRequestType::Change);
}

}  // namespace tav::scenes
