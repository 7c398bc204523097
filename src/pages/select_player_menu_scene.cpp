/*
 * Runs the page where the player picks a character for a new profile. The page builds a horizontal
 * scroll strip of character plates, taking each character's story text id from the character
 * table. The arrows scroll the strip by one plate spacing and update the story label and the arrow
 * images. Entering slides one group of widgets in and fades another in; leaving plays the reverse,
 * then runs a completion. Continue creates a profile and changes to level selection, and back
 * changes to the main menu; `leaving_` stops a second exit from starting once one is under way.
 */
#include "pages/select_player_menu_scene.h"

#include <utility>

#include "animations/animation.h"
#include "animations/builder.h"
#include "data/xml_data.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "fonts/font_manager.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "logging/log.h"
#include "pages/widget_regrouping.h"
#include "profile/save_game.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/scroll_container.h"
#include "ui/ui_root.h"
#include "ui/ui_style_archive.h"
#include "ui_custom/character_thumb.h"

namespace tav::scenes {

using vantrel::animation::Animation;
using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::animation::QuadraticEaseOut;
using vantrel::engine::makeClassInvocation;
using vantrel::engine::Node;
using vantrel::fsm::FSMRequestType;
using vantrel::ui::Image;
using vantrel::ui::ScrollContainer;
using vantrel::ui::StretchedImage;
using vantrel::ui::UINode;

namespace {

// Layout flags given to the story label; `showStory` sets them only when the label holds other
// flags.
constexpr std::uint32_t kCentredBBCode = 0x82;
// State requested once a profile has been created.
constexpr const char* kLevelSelection = "menu_group::select_level_menu";

}  // namespace

// Each button hover names its button widget and two cog widgets, each paired with a value.
SelectPlayerMenuScene::SelectPlayerMenuScene(std::string interfaceFile, FrontEnd& frontEnd,
                                             SaveGame& save)
    : MenuScene(std::move(interfaceFile), frontEnd),
      save_(save),
      continue_("continue_bt", {{"cog_01", 360.0f}, {"cog_05", 360.0f}}),
      back_("back_bt", {{"cog_06", 360.0f}, {"cog_02", 360.0f}}) {}

// Style hook with a static signature: the scene comes in as its base, and the cast assumes it is
// this page. Only the style named "character_tumb_start" is kept; it is later copied into every
// character thumb.
void SelectPlayerMenuScene::captureThumbStyle(vantrel::ui::UIStyle& style, const std::string&,
                                              vantrel::ui::UIScene& scene) {
    if (style.name == "character_tumb_start") {
        static_cast<SelectPlayerMenuScene&>(scene).thumbStyle_ = style;
    }
}

void SelectPlayerMenuScene::activate() {
    leaving_ = false;
    // The hook goes in before the base activation, because `buildCharacterList` below reads
    // `thumbStyle_`.
    setStyleHook(&SelectPlayerMenuScene::captureThumbStyle);
    MenuScene::activate();
    standTopOnShortScreen();
    buildCharacterList();
    bindButton(continue_, this, &SelectPlayerMenuScene::onContinue).setHoverSoundEnabled(true);
    bindButton(back_, this, &SelectPlayerMenuScene::onBack).setHoverSoundEnabled(true);
    centerCogs({"cog_01", "cog_05", "cog_02", "cog_06"});
    button("arrow_left_bt")
        .setOnClick(makeClassInvocation(this, &SelectPlayerMenuScene::showPreviousCharacter));
    button("arrow_right_bt")
        .setOnClick(makeClassInvocation(this, &SelectPlayerMenuScene::showNextCharacter));
    story_ = &widgetOf<vantrel::ui::Label>("character_story");
    // The page always opens on character 3, and `kStartScroll` puts the strip at the matching
    // position.
    selectedCharacter_ = 3;
    showStory(selectedCharacter_);
    // Arrows and the full-save label start hidden; scrolling and Continue make them visible.
    widget("arrow_right_dis").setOpacity(0.0f);
    widget("arrow_left_dis").setOpacity(0.0f);
    widget("profiles_full_lb").setOpacity(0.0f);
    // Dropping any scroll held from a previous visit makes `isScrolling` false, so the arrows
    // respond at once.
    scrollAnimation_.reset();
    stretchBands();
    strip_->setScrollPositionH(kStartScroll);
    playIntro();
}

const std::string& SelectPlayerMenuScene::storyTextId(std::int32_t character) const {
    // Characters are numbered from 1, so character 1 reads plate 0; `at` throws for a number
    // outside the plates.
    return plates_.at(static_cast<std::size_t>(character - 1)).storyTextId;
}

void SelectPlayerMenuScene::showStory(std::int32_t character) {
    if (story_->getLayoutFlags() != kCentredBBCode) {
        story_->setLayoutFlags(kCentredBBCode);
    }
    story_->setTextId(storyTextId(character));
}

void SelectPlayerMenuScene::buildCharacterList() {
    // Template widgets are hidden: they stay in the scene only to lend their textures and
    // positions to the built plates.
    for (const char* hidden :
         {"character_plate_bg", "character_tumb_start", "cog_character_plate_01",
          "cog_character_plate_02", "cog_character_plate_03", "cog_character_plate_04",
          "left_stretch_black", "right_stretch_black", "structure_04"}) {
        widget(hidden).setOpacity(0.0f);
    }
    TiXmlDocument document;
    const auto resource = vantrel::engine::Engine::instance().getResourceManager()->getResource(
        ui_custom::kCharacterTable);
    const TiXmlElement* table =
        vantrel::data::loadXmlDocument(resource, document) ? document.FirstChildElement() : nullptr;
    // An unreadable table is logged, not fatal: the plates are still built, and their story ids
    // stay empty.
    if (table == nullptr) {
        VANTREL_LOG(logERROR) << "The character table " << ui_custom::kCharacterTable
                              << " cannot be read";
    }

    const auto& frame = widgetOf<StretchedImage>("bg_black_02");
    const Image& plateTemplate = image("character_plate_bg");
    const float plateWidth = static_cast<float>(plateTemplate.getTexture()->imageWidth);
    const float contentHeight =
        static_cast<float>(image("character_list_container").getTexture()->imageHeight);
    auto font = vantrel::graphics::FontManager::instance().getFont("Times New Roman", false, false);
    // The strip is two units narrower than the frame, and its content is `kCharacters` plates
    // wide.
    strip_ = getUIRoot().addChild(std::make_unique<ScrollContainer>(
        vantrel::math::Rect{0.0f, 0.0f, frame.getWidth() - 2.0f, frame.getHeight()},
        vantrel::math::Size{kCharacters * plateWidth, contentHeight}, 3u, 30.0f, 0xFFFFFFFFu, *this,
        std::move(font)));
    reorder(widget("character_list_container"), 100.0f);
    strip_->setScrollPosition(0.0f);
    // Only the arrows move the strip.
    strip_->autoScroll = false;
    strip_->verticalDrag = false;

    const vantrel::engine::Point origin = plateTemplate.getPosition();
    // Table entries are walked in step with the plates; once the entries run out, `entry` stays
    // null for every later plate.
    const TiXmlElement* entry = table != nullptr ? table->FirstChildElement() : nullptr;
    // The page has room for six plates, whatever the table holds.
    for (std::size_t i = 0; i < plates_.size(); ++i) {
        CharacterPlate& plate = plates_[i];
        plate.plate = &addPlateFrame(kPlateSpacing * static_cast<float>(i), origin, plate.cogs,
                                     plate.background);
        plate.thumb =
            plate.plate->addChild(std::make_unique<ui_custom::CharacterThumb>(thumbStyle_));
        // The thumb style holds scene coordinates, so subtracting the template plate's origin
        // makes them relative to the plate.
        plate.thumb->setPosition(thumbStyle_.x - origin.x, thumbStyle_.y - origin.y);
        plate.thumb->setCharacter(static_cast<std::int32_t>(i) + 1, {-45.0f, 170.0f}, 0);
        const TiXmlElement* stages = entry != nullptr ? entry->FirstChildElement() : nullptr;
        const TiXmlElement* first = stages != nullptr ? stages->FirstChildElement() : nullptr;
        // The story id comes from the `description_text` attribute of the first child of the
        // entry's first child; any step that is missing leaves the id unset.
        if (const char* story = first != nullptr ? first->Attribute("description_text") : nullptr) {
            plate.storyTextId = story;
        }
        entry = entry != nullptr ? entry->NextSiblingElement() : nullptr;
    }
    // With the first or the last character in the middle, the strip shows two slots beyond it on
    // that side: plates without a character fill them, so that the strip has no holes.
    for (const float slot :
         {-2.0f, -1.0f, static_cast<float>(kCharacters), static_cast<float>(kCharacters + 1)}) {
        std::array<Image*, 4> cogs{};
        Image* background = nullptr;
        addPlateFrame(kPlateSpacing * slot, origin, cogs, background);
    }
    strip_->setPosition(1.0f, 15.0f);
    reorder(*strip_, 2.0f);
}

// Builds one plate under the strip at x: four turning cogs and a background, each copied from its
// template with the template plate's origin as zero. The cogs and background are returned through
// the out parameters.
UINode& SelectPlayerMenuScene::addPlateFrame(float x, vantrel::engine::Point origin,
                                             std::array<Image*, 4>& cogs, Image*& background) {
    UINode& plate = *strip_->addChild(std::make_unique<UINode>());
    for (std::size_t c = 0; c < cogs.size(); ++c) {
        const Image& cogTemplate = image("cog_character_plate_0" + std::to_string(c + 1));
        cogs[c] = plate.addChild(std::make_unique<Image>(cogTemplate.getTexture()));
        cogs[c]->setPosition(cogTemplate.getPosition().x - origin.x,
                             cogTemplate.getPosition().y - origin.y);
        cogs[c]->centerAnchor();
        // Each cog turns to 360 over 2.3 with a linear ease and loops; the scene owns the
        // animation.
        std::shared_ptr<vantrel::animation::IAnimation> turn =
            Animation<Image, LinearEase, Node::property_angle_>::create(cogs[c], 360.0f, 2.3f);
        turn->setLooping();
        addAnimation(std::move(turn));
    }
    background = plate.addChild(std::make_unique<Image>(image("character_plate_bg").getTexture()));
    plate.setPosition(x, 0.0f);
    return plate;
}

void SelectPlayerMenuScene::stretchBands() {
    // `d` is the UI root's offset on screen. Sizing the top band to the screen width plus `d.y`,
    // and placing it at (-d.x, -d.y), makes it reach the screen's corner whatever the offset.
    const vantrel::engine::Point d = getUIRoot().getPosition();
    const vantrel::platform::DisplayMode& screen = vantrel::platform::currentDisplayMode;
    const auto& top = widgetOf<StretchedImage>("left_stretch_black");
    topBand_ = getUIRoot().addChild(
        std::make_unique<StretchedImage>(screen.width, top.getHeight() + d.y, top.getTexture()));
    topBand_->setPosition(-d.x, -d.y);
    const auto& structure = widgetOf<StretchedImage>("structure_04");
    // The structure band is 50 wider than the screen and takes the template's depth, so it draws
    // where the template did.
    structureBand_ = getUIRoot().addChild(std::make_unique<StretchedImage>(
        screen.width + 50.0f, structure.getHeight(), structure.getTexture()));
    structureBand_->setPosition(structure.getPosition().x - d.x, structure.getPosition().y);
    reorder(*structureBand_, structure.getZ());
    reorder(widget("character_list_container"), 3.0f);
}

void SelectPlayerMenuScene::playIntro() {
    const float width = vantrel::platform::currentDisplayMode.width;
    slidingGroup_ = getUIRoot().addChild(std::make_unique<UINode>());
    for (const char* name :
         {"left_stretch_black", "character_list_container", "right_stretch_black", "bg_black_02",
          "structure_04", "arrow_left_dis", "arrow_left_bt", "arrow_right_dis", "arrow_right_bt",
          "strucure_03", "structure_02"}) {
        moveInto(*slidingGroup_, widget(name));
    }
    moveInto(*slidingGroup_, *topBand_);
    moveInto(*slidingGroup_, *structureBand_);
    moveInto(*slidingGroup_, *strip_);
    // The sliding group starts shifted in y by minus the screen width from its laid-out position
    // `at`, then animates back to `at` over 1 with an ease-out.
    const vantrel::engine::Point at = slidingGroup_->getPosition();
    slidingGroup_->setPosition(at.x, at.y - width);

    fadingGroup_ = getUIRoot().addChild(std::make_unique<UINode>());
    for (const char* name : {"continue_bt_hover", "continue_lb", "continue_bt_bg", "structure",
                             "back_bt_hover", "back_lb", "back_bt_bg", "cog_01", "cog_06", "cog_05",
                             "cog_02", "story_bg", "character_story", "profiles_full_lb"}) {
        moveInto(*fadingGroup_, widget(name));
    }
    // The fading group starts fully transparent and fades to 1 over the same 1, in parallel with
    // the slide.
    fadingGroup_->setOpacity(0.0f);
    addAnimation(
        Builder(GroupKind::parallel)
            .animate<UINode, QuadraticEaseOut, Node::property_position_>(
                slidingGroup_, 1.0f, vantrel::engine::Point{at.x, at.y})
            .animate<UINode, QuadraticEaseOut, Node::property_opacity_>(fadingGroup_, 1.0f, 1.0f)
            .build());
}

void SelectPlayerMenuScene::playExit(std::shared_ptr<vantrel::engine::Invocation> completion) {
    // Set first, so that Continue and Back ignore input while the exit plays.
    leaving_ = true;
    const vantrel::engine::Point at = slidingGroup_->getPosition();
    // The completion hangs on the fade, which lasts as long as the slide, so the state change
    // comes when both have ended.
    addAnimation(
        Builder(GroupKind::parallel)
            .animate<UINode, QuadraticEaseOut, Node::property_position_>(
                slidingGroup_, 1.0f,
                vantrel::engine::Point{at.x, at.y - vantrel::platform::currentDisplayMode.width})
            .animate<UINode, QuadraticEaseOut, Node::property_opacity_>(fadingGroup_, 0.0f, 1.0f,
                                                                        std::move(completion))
            .build());
}

bool SelectPlayerMenuScene::isScrolling() const {
    // The scene drops a finished animation, leaving the page the only holder.
    return scrollAnimation_ != nullptr && scrollAnimation_.use_count() > 1;
}

// The scroll target is the current position plus the distance. The callback is bound to
// `selectedCharacter_` as it is now, before the caller changes it, so the callback receives the
// number the move started from.
void SelectPlayerMenuScene::scrollStripBy(float distance,
                                          void (SelectPlayerMenuScene::*shown)(std::int32_t)) {
    scrollAnimation_ =
        Animation<ScrollContainer, QuadraticEaseOut, ScrollContainer::property_scroll_position_h>::
            create(strip_, strip_->getScrollPositionH() + distance, 0.3f,
                   makeClassInvocation<SelectPlayerMenuScene, std::int32_t>(this, shown,
                                                                            selectedCharacter_));
    addAnimation(scrollAnimation_);
}

void SelectPlayerMenuScene::showNextCharacter() {
    // Ignored at the last character, and while a scroll runs, so that taps cannot stack up and
    // leave the strip between plates.
    if (selectedCharacter_ >= kCharacters || isScrolling()) {
        return;
    }
    // A negative distance moves the content left, bringing the next plate to the middle.
    scrollStripBy(-kPlateSpacing, &SelectPlayerMenuScene::onNextCharacterShown);
    ++selectedCharacter_;
    showStory(selectedCharacter_);
    widget("arrow_left_bt").setOpacity(1.0f);
}

void SelectPlayerMenuScene::showPreviousCharacter() {
    if (selectedCharacter_ <= 1 || isScrolling()) {
        return;
    }
    scrollStripBy(kPlateSpacing, &SelectPlayerMenuScene::onPreviousCharacterShown);
    --selectedCharacter_;
    showStory(selectedCharacter_);
    widget("arrow_right_bt").setOpacity(1.0f);
}

// `before` is the number the move started from; for example, a move from kCharacters - 1 lands on
// the last character, so the enabled right arrow is hidden and its disabled image shown.
void SelectPlayerMenuScene::onNextCharacterShown(std::int32_t before) {
    const bool last = before == kCharacters - 1;
    widget("arrow_right_bt").setOpacity(last ? 0.0f : 1.0f);
    widget("arrow_right_dis").setOpacity(last ? 1.0f : 0.0f);
}

void SelectPlayerMenuScene::onPreviousCharacterShown(std::int32_t before) {
    // A move that started at 2 lands on character 1, so the left arrow shows as disabled.
    const bool first = before == 2;
    widget("arrow_left_bt").setOpacity(first ? 0.0f : 1.0f);
    widget("arrow_left_dis").setOpacity(first ? 1.0f : 0.0f);
}

void SelectPlayerMenuScene::handleInputEvent(vantrel::input::InputEvent* event) {
    // The base handles the event first; Escape then acts as the Back button.
    MenuScene::handleInputEvent(event);
    if (vantrel::input::isEscapeKey(*event)) {
        onBack();
    }
}

bool SelectPlayerMenuScene::consumesEvent(const vantrel::input::InputEvent* event,
                                          vantrel::engine::Node*) const {
    // Only Escape is kept by this page; other events go on.
    return vantrel::input::isEscapeKey(*event);
}

void SelectPlayerMenuScene::onContinue() {
    if (leaving_) {
        return;
    }
    // A full save takes no new profile: the page says so and stays.
    if (save_.profileCount >= static_cast<std::int32_t>(std::size(save_.profiles))) {
        widget("profiles_full_lb").setOpacity(1.0f);
        return;
    }
    // The profile is created only after the exit animation ends, through the completion.
    playExit(makeClassInvocation(this, &SelectPlayerMenuScene::createProfileAndContinue));
}

void SelectPlayerMenuScene::onBack() {
    if (!leaving_) {
        playExit(makeClassInvocation(this, &SelectPlayerMenuScene::goToMainMenu));
    }
}

void SelectPlayerMenuScene::goToMainMenu() {
    post("menu_group::main_menu", FSMRequestType::Change);
}

void SelectPlayerMenuScene::createProfileAndContinue() {
    // The selected character number becomes the profile's character. If creation fails, the page
    // changes to the main menu rather than to level selection.
    if (!save_.createProfile(static_cast<std::uint32_t>(selectedCharacter_))) {
        // Only a save that filled up meanwhile; stay rather than continue without a profile.
        VANTREL_LOG(logERROR) << "No profile was created: the save holds 20 already";
        goToMainMenu();
        return;
    }
    post(kLevelSelection, FSMRequestType::Change);
}

}  // namespace tav::scenes
