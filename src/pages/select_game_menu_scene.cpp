/*
 * Shows one cell per saved profile in a scrolling column and lets the player continue a profile,
 * delete it after a yes/no question, start a new one or go back. activate installs a style hook
 * that keeps the cell templates' styles while the interface loads. It then copies the template
 * widgets into each cell, hides the templates, wires the slider and arrows, and slides four widget
 * groups up into place. Every way out first sets leaving_ and plays an outro. The outro's last
 * animation fires the completion that posts the FSM requests.
 */
#include "pages/select_game_menu_scene.h"

#include <utility>

#include "animations/animation.h"
#include "animations/builder.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "fonts/font_manager.h"
#include "fsm/ui_scene_state.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "math/strings.h"
#include "pages/main_menu_scene.h"
#include "pages/widget_regrouping.h"
#include "pages/yes_no_scene.h"
#include "profile/save_game.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui/ui_root.h"
#include "ui/ui_style_archive.h"
#include "ui_custom/character_thumb.h"

namespace tav::scenes {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::animation::QuadraticEaseIn;
using vantrel::animation::QuadraticEaseOut;
using vantrel::engine::makeClassInvocation;
using vantrel::engine::Node;
using vantrel::engine::Point;
using vantrel::fsm::FSMRequestType;
using vantrel::ui::Button;
using vantrel::ui::Image;
using vantrel::ui::Label;
using vantrel::ui::UINode;

namespace {

// Layout flags that cellLabel forces on every cell label.
constexpr std::uint32_t kRightBBCode = 0x81;
// State that the continue path changes to once this page has popped itself.
constexpr const char* kLevelSelection = "menu_group::select_level_menu";
// Distance the four groups start below their rest place in the intro and drop by in the outro.
constexpr float kSlide = 800.0f;
// Indexed by the Template enum, so the order must match thumbTemplate through deleteTemplate;
// captureTemplateStyle stores each matching style at the same index in cellStyles_.
constexpr const char* kTemplateNames[] = {"character_thumb_full", "creation_date_lb",
                                          "character_date_lb",    "level_completed_lb",
                                          "select_game_bt",       "delete_game_bt"};
// The cogs and the sense they turn in during the slides.
constexpr std::pair<const char*, float> kCogs[] = {{"cog_01", 720.0f},  {"cog_02", -720.0f},
                                                   {"cog_03", -720.0f}, {"cog_04", -720.0f},
                                                   {"cog_05", 720.0f},  {"cog_06", -720.0f}};

// Adds a label built from a template style to a cell root. The style's design coordinates become
// offsets inside the cell: a style at x 400 with the plate template at x 350 lands at x 50 in its
// cell.
Label& cellLabel(UINode& root, const vantrel::ui::UIStyle& style, Point origin) {
    Label& label = *root.addChild(std::make_unique<Label>(style));
    label.setPosition(style.x - origin.x, style.y - origin.y);
    // The flags are written only when they differ.
    if (label.getLayoutFlags() != kRightBBCode) {
        label.setLayoutFlags(kRightBBCode);
    }
    return label;
}

}  // namespace

SelectGameMenuScene::SelectGameMenuScene(std::string interfaceFile, FrontEnd& frontEnd,
                                         SaveGame& save)
    : MenuScene(std::move(interfaceFile), frontEnd),
      save_(save),
      newGame_("new_game_bt", {}),
      back_("back_bt", {}) {}

// Runs for each style while MenuScene::activate loads the interface, so the styles are ready when
// buildSavedProfileList reads them. Only this class's activate installs it, which is why casting
// the scene down holds.
void SelectGameMenuScene::captureTemplateStyle(vantrel::ui::UIStyle& style, const std::string&,
                                               vantrel::ui::UIScene& scene) {
    for (std::size_t i = 0; i < kTemplates; ++i) {
        if (style.name == kTemplateNames[i]) {
            static_cast<SelectGameMenuScene&>(scene).cellStyles_[i] = style;
        }
    }
    // A plain widget has no size of its own: the list's view comes from its style.
    if (style.name == "container") {
        static_cast<SelectGameMenuScene&>(scene).containerStyle_ = style;
    }
}

vantrel::ui::Slider& SelectGameMenuScene::slider() const {
    return widgetOf<vantrel::ui::Slider>("player_slider");
}

// leaving_ is reset so that a page entered again accepts taps. The hook must be installed before
// MenuScene::activate. The list must exist before playIntro, which moves profileList_ into the
// panel group.
void SelectGameMenuScene::activate() {
    leaving_ = false;
    setStyleHook(&SelectGameMenuScene::captureTemplateStyle);
    MenuScene::activate();
    buildSavedProfileList();
    hideTemplates();
    slider().setVerticalFromTexture();
    // The slider reports a fraction straight to onSliderMoved; the arrows go through
    // scrollToSlider instead.
    slider().setOnValueChanged(makeClassInvocation<SelectGameMenuScene, float>(
        this, &SelectGameMenuScene::onSliderMoved, 0.0f));
    bindButton(newGame_, this, &SelectGameMenuScene::onNewGame);
    bindButton(back_, this, &SelectGameMenuScene::onBack);
    button("slider_button_up_off")
        .setOnClick(makeClassInvocation(this, &SelectGameMenuScene::onArrowUp));
    button("slider_button_down_off")
        .setOnClick(makeClassInvocation(this, &SelectGameMenuScene::onArrowDown));
    // A stretched copy of the overlay template covers the screen; the intro fades it in and the
    // outro fades it out.
    Image& overlayTemplate = image("bg_overlay");
    overlay_ = &coverScreenWith(overlayTemplate);
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    introSound_ = audio.createSource("audio/sfx/ui/plate_intro.wav", false, 1.0f, {});
    outroSound_ = audio.createSource("audio/sfx/ui/plate_outro.wav", false, 1.0f, {});
    playIntro();
}

// The plate texture's size sets the cell pitch and the list's content size.
void SelectGameMenuScene::buildSavedProfileList() {
    const UINode& container = widget("container");
    const Image& plateTemplate = image("game_plate");
    const float plateWidth = static_cast<float>(plateTemplate.getTexture()->imageWidth);
    const float plateHeight = static_cast<float>(plateTemplate.getTexture()->imageHeight);
    // A save never holds more profiles than it has slots; the record is checked at read.
    cellCount_ = std::min<std::size_t>(static_cast<std::size_t>(std::max(save_.profileCount, 0)),
                                       kMaxProfiles);
    // Four cells on a 120-high plate give a 480-high content.
    listHeight_ = static_cast<float>(cellCount_) * plateHeight;
    auto font = vantrel::graphics::FontManager::instance().getFont("Times New Roman", false, false);
    const vantrel::ui::UIStyle& area = containerStyle_;
    // The visible area is the captured container style's width and height; the content is one
    // plate wide and listHeight_ tall.
    profileList_ = getUIRoot().addChild(std::make_unique<vantrel::ui::ScrollContainer>(
        vantrel::math::Rect{0.0f, 0.0f, area.width, area.height},
        vantrel::math::Size{plateWidth, listHeight_}, 3u, 30.0f, 0xFFFFFFFFu, *this,
        std::move(font)));
    profileList_->setPosition(container.getPosition().x, container.getPosition().y);
    // With auto-scroll off, only the slider and the arrow buttons move the list.
    profileList_->autoScroll = false;
    profileList_->setScrollPosition(0.0f);
    // Every cell part is placed relative to this point, so each cell repeats the template plate's
    // layout from its own root.
    const Point origin = plateTemplate.getPosition();
    for (std::size_t i = 0; i < cellCount_; ++i) {
        buildCell(i, origin, plateHeight);
    }
    // Raises the list to z 100 among the root's children.
    reorder(*profileList_, 100.0f);
}

// slot is below cellCount_, which is at most kMaxProfiles, so cells_[slot] is in range.
void SelectGameMenuScene::buildCell(std::size_t slot, Point origin, float plateHeight) {
    const SaveGameProfile& profile = save_.profiles[slot];
    ProfileCell& cell = cells_[slot];
    cell.root = profileList_->addChild(std::make_unique<UINode>());
    cell.plate = cell.root->addChild(std::make_unique<Image>(image("game_plate").getTexture()));
    // The thumb takes z, opacity and angle from the stage label's style, its place from its own.
    cell.thumb = cell.root->addChild(
        std::make_unique<ui_custom::CharacterThumb>(cellStyles_[stageTemplate]));
    cell.thumb->setPosition(cellStyles_[thumbTemplate].x - origin.x,
                            cellStyles_[thumbTemplate].y - origin.y);
    // Copies one static caption image from the interface into the cell at its template offset.
    const auto caption = [&](const char* name) {
        const Image& source = image(name);
        Image& made = *cell.root->addChild(std::make_unique<Image>(source.getTexture()));
        made.setPosition(source.getPosition().x - origin.x, source.getPosition().y - origin.y);
    };
    caption("img_creation_date_lb");
    cell.dateLabel = &cellLabel(*cell.root, cellStyles_[dateTemplate], origin);
    caption("img_character_level_lb");
    cell.stageLabel = &cellLabel(*cell.root, cellStyles_[stageTemplate], origin);
    caption("img_level_completed_lb");
    cell.levelsLabel = &cellLabel(*cell.root, cellStyles_[levelsTemplate], origin);
    // Builds a cell button from a captured style, gives it the named hover image as its second
    // texture, and explicitly enables it and makes it opaque.
    const auto cellButton = [&](Template kind, const char* hover) {
        Button& made = *cell.root->addChild(std::make_unique<Button>(cellStyles_[kind], *this));
        made.setSecondTexture(image(hover).getTexture());
        made.setPosition(cellStyles_[kind].x - origin.x, cellStyles_[kind].y - origin.y);
        made.setEnabled(true);
        made.setOpacity(1.0f);
        return &made;
    };
    cell.selectButton = cellButton(selectTemplate, "select_game_bt_hover");
    cell.deleteButton = cellButton(deleteTemplate, "delete_game_bt_hover");
    // Cells stack downward: with a plate height of 120, slot 2 sits at y 240.
    cell.root->setPosition(0.0f, static_cast<float>(slot) * plateHeight);

    // The date is at most 31 bytes and zero-terminated: the save refuses anything else.
    cell.dateLabel->setValue(std::string_view(profile.creationDate));
    cell.thumb->setCharacter(static_cast<std::int32_t>(profile.characterId), {180.0f, 24.0f},
                             static_cast<std::int32_t>(profile.evolutionStage));
    cell.stageLabel->setValue(static_cast<std::int32_t>(profile.evolutionStage));
    // A profile that reached level 1 has completed none, so it shows 0.
    cell.levelsLabel->setValue(static_cast<std::int32_t>(profile.reachedLevel) - 1);
    cell.profileId = profile.id;
    // The callbacks carry the profile id rather than the slot, and onContinueGame looks the
    // profile up by that id.
    cell.selectButton->setOnClick(makeClassInvocation<SelectGameMenuScene, std::uint32_t>(
        this, &SelectGameMenuScene::onContinueGame, profile.id));
    cell.deleteButton->setOnClick(makeClassInvocation<SelectGameMenuScene, std::uint32_t>(
        this, &SelectGameMenuScene::onDeleteGame, profile.id));
}

// The templates stay in the tree but are made invisible, and the template buttons are also
// disabled so they take no taps.
void SelectGameMenuScene::hideTemplates() {
    for (const char* name :
         {"container", "game_plate", "img_creation_date_lb", "creation_date_lb",
          "img_character_level_lb", "character_date_lb", "img_level_completed_lb",
          "level_completed_lb", "select_game_bt_hover", "delete_game_bt_hover"}) {
        widget(name).setOpacity(0.0f);
    }
    for (const char* name :
         {"select_game_bt", "delete_game_bt", "slider_button_up_on", "slider_button_down_on"}) {
        Button& hidden = button(name);
        hidden.setOpacity(0.0f);
        hidden.setEnabled(false);
    }
}

// Builds four groups at z 1, 2, 0 and 3 and moves the page's widgets into them. It starts every
// group kSlide below its rest place, then runs a sequence: first the top group rises while the
// overlay fades in, then the panel, cog and back groups rise together while each cog turns.
void SelectGameMenuScene::playIntro() {
    introSound_->play();
    const auto group = [this](float z) {
        UINode* made = getUIRoot().addChild(std::make_unique<UINode>());
        reorder(*made, z);
        return made;
    };
    topGroup_ = group(1.0f);
    panelGroup_ = group(2.0f);
    backGroup_ = group(0.0f);
    cogGroup_ = group(3.0f);
    for (const char* name : {"structure_01_left", "structure_01_right"}) {
        moveInto(*topGroup_, widget(name));
    }
    for (const char* name :
         {"structure_02_central", "back_bt_hover", "new_game_bt_hover", "back_bt", "back_lb",
          "structure_02_central_02", "title_lb", "back_bt_bg", "new_game_bt", "new_game_lb",
          "new_game_bt_bg", "slider_button_up_off", "slider_button_up_on", "player_slider",
          "slider_button_down_off", "slider_button_down_on"}) {
        moveInto(*panelGroup_, widget(name));
    }
    moveInto(*panelGroup_, *profileList_);
    for (const char* name : {"structure_02_back_left", "structure_02_back_right"}) {
        moveInto(*backGroup_, widget(name));
    }
    for (const auto& [name, turn] : kCogs) {
        moveInto(*cogGroup_, widget(name));
        // Centring the anchor makes the cog turn about its middle rather than its corner.
        image(name).centerAnchor();
    }
    // The groups hang under the UI root, which is already centred on the screen; lowering them by
    // the centring offset once more stands the design's bottom edge on the screen's bottom edge,
    // as the level selection's plates do.
    const float d = centringOffset().y;
    // Each group starts at d + kSlide, for example 840 when d is 40, and the intro brings it back
    // to d.
    for (UINode* moving : {topGroup_, panelGroup_, backGroup_, cogGroup_}) {
        moving->setPosition(0.0f, d + kSlide);
    }
    overlay_->setOpacity(0.0f);

    // In a sequence builder each parallel group finishes before the next one starts.
    Builder intro(GroupKind::sequence);
    intro.beginGroup(GroupKind::parallel)
        .animate<UINode, QuadraticEaseOut, Node::property_position_>(topGroup_, 1.0f,
                                                                     Point{0.0f, d})
        .animate<vantrel::ui::StretchedImage, QuadraticEaseOut, Node::property_opacity_>(overlay_,
                                                                                         1.0f, 1.0f)
        .endGroup();
    intro.beginGroup(GroupKind::parallel);
    for (UINode* moving : {panelGroup_, cogGroup_, backGroup_}) {
        intro.animate<UINode, QuadraticEaseOut, Node::property_position_>(moving, 1.0f,
                                                                          Point{0.0f, d});
    }
    for (const auto& [name, turn] : kCogs) {
        Image& cog = image(name);
        // Each cog's angle advances by its kCogs amount, and the sign sets its direction.
        intro.animate<UINode, LinearEase, Node::property_angle_>(&cog, cog.getAngle() + turn, 1.0f);
    }
    intro.endGroup();
    addAnimation(intro.build());
}

// leaving_ is set before anything else so that further taps are ignored. The overlay is made fully
// opaque at once. Then the panel, cog and back groups drop by kSlide while the cogs turn, and
// afterwards the top group drops while the overlay fades out. The completion hangs on that last
// fade, so the FSM requests come only when the outro has ended.
void SelectGameMenuScene::playOutro(std::shared_ptr<vantrel::engine::Invocation> completion,
                                    bool fadeBeneath) {
    leaving_ = true;
    outroSound_->play();
    overlay_->setOpacity(1.0f);
    Builder outro(GroupKind::sequence);
    outro.beginGroup(GroupKind::parallel);
    for (UINode* moving : {panelGroup_, cogGroup_, backGroup_}) {
        const Point at = moving->getPosition();
        outro.animate<UINode, QuadraticEaseIn, Node::property_position_>(
            moving, 0.7f, Point{at.x, at.y + kSlide});
    }
    for (const auto& [name, turn] : kCogs) {
        Image& cog = image(name);
        outro.animate<UINode, LinearEase, Node::property_angle_>(&cog, cog.getAngle() + turn, 0.5f);
    }
    outro.endGroup();
    const Point top = topGroup_->getPosition();
    outro.beginGroup(GroupKind::parallel)
        .animate<UINode, QuadraticEaseOut, Node::property_position_>(topGroup_, 0.5f,
                                                                     Point{top.x, top.y + kSlide})
        .animate<vantrel::ui::StretchedImage, QuadraticEaseOut, Node::property_opacity_>(
            overlay_, 0.0f, 0.5f, std::move(completion));
    // Continue and new game fade out the main menu's UI root as well; back passes false and leaves
    // the main menu showing.
    if (fadeBeneath) {
        auto* mainMenu = dynamic_cast<vantrel::fsm::UISceneState<MainMenuScene>*>(
            frontEnd().requests.root().findStateRecursive(
                vantrel::math::hashName("menu_group::main_menu")));
        // The fade is added only when a state of that name exists and holds a MainMenuScene.
        if (mainMenu != nullptr) {
            outro.animate<vantrel::ui::UIRoot, QuadraticEaseOut, Node::property_opacity_>(
                &mainMenu->scene().getUIRoot(), 0.0f, 0.5f);
        }
    }
    outro.endGroup();
    addAnimation(outro.build());
}

void SelectGameMenuScene::handleInputEvent(vantrel::input::InputEvent* event) {
    MenuScene::handleInputEvent(event);
    // Escape goes through onBack, so the leaving_ guard also covers it.
    if (vantrel::input::isEscapeKey(*event)) {
        onBack();
    }
}

void SelectGameMenuScene::onSliderMoved(float fraction) {
    profileList_->setScrollPosition(fraction * listHeight_);
}

// Reads the slider as 0 to 100: a value of 50 on a 480-high list scrolls to 240.
void SelectGameMenuScene::scrollToSlider() {
    profileList_->setScrollPosition(slider().getValue() / 100.0f * listHeight_);
}

// Steps the slider by kArrowStep only while it is above its minimum, then scrolls the list to
// match.
void SelectGameMenuScene::onArrowUp() {
    const float value = slider().getValue();
    if (value > 0.0f) {
        slider().setValue(value - kArrowStep);
        scrollToSlider();
    }
}

// The mirror of onArrowUp, stepping up while the slider is below 100.
void SelectGameMenuScene::onArrowDown() {
    const float value = slider().getValue();
    if (value < 100.0f) {
        slider().setValue(value + kArrowStep);
        scrollToSlider();
    }
}

void SelectGameMenuScene::onContinueGame(std::uint32_t profileId) {
    if (leaving_) {
        return;
    }
    // The profile is made current before the outro, so the level selection page finds it when it
    // opens.
    save_.currentProfile = save_.findProfile(profileId);
    playOutro(makeClassInvocation(this, &SelectGameMenuScene::showLevelSelection), true);
}

void SelectGameMenuScene::onNewGame() {
    if (!leaving_) {
        playOutro(makeClassInvocation(this, &SelectGameMenuScene::showNewProfile), true);
    }
}

void SelectGameMenuScene::onBack() {
    if (!leaving_) {
        playOutro(makeClassInvocation(this, &SelectGameMenuScene::closePage), false);
    }
}

// Gives the shared question page a yes callback bound to this profile id, then pushes that page
// over this one.
void SelectGameMenuScene::onDeleteGame(std::uint32_t profileId) {
    if (leaving_) {
        return;
    }
    YesNoScene::of(frontEnd().requests, kDeleteQuestion)
        .setYesCallback(makeClassInvocation<SelectGameMenuScene, std::uint32_t>(
            this, &SelectGameMenuScene::confirmDelete, profileId));
    post(kDeleteQuestion, FSMRequestType::Push);
}

// Removes the profile from the save, then pops the question page.
void SelectGameMenuScene::confirmDelete(std::uint32_t profileId) {
    save_.deleteProfile(profileId);
    postPop();
}

// This page pops itself first, then the level selection replaces the state below it.
void SelectGameMenuScene::showLevelSelection() {
    postPop();
    post(kLevelSelection, FSMRequestType::Change);
}

void SelectGameMenuScene::showNewProfile() {
    postPop();
    post("menu_group::select_player_menu", FSMRequestType::Change);
}

void SelectGameMenuScene::closePage() {
    postPop();
}

}  // namespace tav::scenes
