/*
 * Runs the level selection page. It builds a horizontal strip with one plate per level in the
 * level table plus an end plate. Unlocked plates carry a score stripe, a select button and medals;
 * locked plates show only a number and caption. A character plate is filled from the current
 * profile. activate opens a gap after the chosen level's plate and shows that level's details in
 * the panel. Tapping another plate closes the gap, then reopenPanel opens it after the new level.
 * ready_ blocks new plate moves until the running one's completion fires. Back and start play an
 * exit animation whose completion posts the FSM request.
 */
#include "pages/select_level_menu_scene.h"

#include <tinyxml.h>

#include <algorithm>
#include <utility>

#include "animations/animation.h"
#include "animations/builder.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "fonts/font_manager.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "level/level_table_file.h"
#include "logging/assertion.h"
#include "logging/log.h"
#include "pages/level_strip.h"
#include "pages/loading_page_scene.h"
#include "pages/widget_regrouping.h"
#include "profile/save_game.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui/text_manager.h"
#include "ui/ui_root.h"
#include "ui_custom/character_thumb.h"
#include "ui_custom/number_stripe.h"

namespace tav::scenes {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::animation::QuadraticEaseOut;
using vantrel::engine::makeClassInvocation;
using vantrel::engine::Node;
using vantrel::engine::Point;
using vantrel::fsm::FSMRequestType;
using vantrel::ui::Button;
using vantrel::ui::Image;
using vantrel::ui::Label;
using vantrel::ui::ScrollContainer;
using vantrel::ui::UINode;
using vantrel::ui::UIRoot;

namespace {

// Indexed by the Template values under which captureTemplateStyle stores each matching style in
// templates_; the order must follow that enum.
constexpr const char* kTemplateNames[] = {"select_level_bt", "number_stripe_level_score",
                                          "level_number", "level_label"};
// Time, particle loss and purity, each bronze to silver to gold, as the plates hold them.
constexpr const char* kMedalNames[] = {
    "time_bonus_bronze_medal",    "time_bonus_silver_medal",    "time_bonus_gold_medal",
    "particle_loss_bronze_medal", "particle_loss_silver_medal", "particle_loss_gold_medal",
    "purity_bonus_bronze_medal",  "purity_bonus_silver_medal",  "purity_bonus_gold_medal"};
// How far the character plate rises out of sight.
constexpr float kCharacterRise = 500.0f;
// Seconds one plate move takes; the root's timing animation uses the same length so its completion
// fires when the plates arrive.
constexpr float kPlateMoveTime = 0.4f;

float textureWidth(const Image& image) {
    return static_cast<float>(image.getTexture()->imageWidth);
}

float textureHeight(const Image& image) {
    return static_cast<float>(image.getTexture()->imageHeight);
}

// A page reached without a current profile shows a profile that has played nothing.
const SaveGameProfile& noProfile() {
    // Built once; reachedLevel 1 makes the character plate show 0 levels completed.
    static const SaveGameProfile profile = [] {
        SaveGameProfile blank;
        blank.reachedLevel = 1;
        return blank;
    }();
    return profile;
}

}  // namespace

// loadingPage is called at start time to get the loading page that receives the chosen level. The
// hover buttons name the cogs that turn, 360 each.
SelectLevelMenuScene::SelectLevelMenuScene(std::string interfaceFile, FrontEnd& frontEnd,
                                           SaveGame& save,
                                           std::function<LoadingPageScene&()> loadingPage)
    : MenuScene(std::move(interfaceFile), frontEnd),
      save_(save),
      loadingPage_(std::move(loadingPage)),
      back_("back_bt",
            {{"cog_01", 360.0f}, {"cog_02", 360.0f}, {"cog_03", 360.0f}, {"cog_04", 360.0f}}),
      start_("start_level_bt", {{"cog_level_spec_01", 360.0f}, {"cog_level_spec_02", 360.0f}}) {}

// Runs for each style while MenuScene::activate loads the interface, so templates_ is ready when
// buildStrip makes plates.
void SelectLevelMenuScene::captureTemplateStyle(vantrel::ui::UIStyle& style, const std::string&,
                                                vantrel::ui::UIScene& scene) {
    for (std::size_t i = 0; i < kTemplates; ++i) {
        if (style.name == kTemplateNames[i]) {
            static_cast<SelectLevelMenuScene&>(scene).templates_[i] = style;
        }
    }
}

vantrel::ui::Slider& SelectLevelMenuScene::slider() const {
    return widgetOf<vantrel::ui::Slider>("level_slider");
}

// ready_ must be true before the first movePlates, which returns early otherwise. buildStrip comes
// first because it sets profile_, strip_ and the plates that panel_, fillCharacterPlate and
// alignToBottom use.
void SelectLevelMenuScene::activate() {
    ready_ = true;
    plateMoveSound_ = vantrel::audio::AudioSystem::instance().createSource(
        "audio/sfx/ui/plate_moves.wav", false, 0.9f, {});
    setStyleHook(&SelectLevelMenuScene::captureTemplateStyle);
    MenuScene::activate();
    buildStrip();
    panel_.build(*this, *strip_);
    centerCogs({"cog_level_spec_01", "cog_level_spec_02"});
    Button& start = bindButton(start_, this, &SelectLevelMenuScene::onStart);
    start.setHoverSoundEnabled(true);
    fillCharacterPlate();
    alignToBottom();

    const std::int32_t reached = profile_->reachedLevel;
    // A save that reached further than the table goes opens on the table's last level.
    selectedLevel_ = std::min(level_strip::openingLevel(reached), plateCount_);
    vantrel::ui::Slider& levels = slider();
    levels.setOnValueChanged(makeClassInvocation<SelectLevelMenuScene, float>(
        this, &SelectLevelMenuScene::onSliderMoved, 0.0f));
    // Nudges the slider 4 units right of its interface position.
    levels.setPosition(levels.getX() + 4.0f, levels.getY());
    const float opening = level_strip::openingOffset(reached, plateCount_, plateWidth_);
    strip_->setScrollPositionH(opening);
    for (const char* arrow : {"slider_button_left_off", "slider_button_right_off"}) {
        reorder(button(arrow), 101.0f);
    }
    button("slider_button_left_off")
        .setOnClick(makeClassInvocation(this, &SelectLevelMenuScene::onArrowLeft));
    button("slider_button_right_off")
        .setOnClick(makeClassInvocation(this, &SelectLevelMenuScene::onArrowRight));
    // The slider is set from the same opening offset as the strip, so the thumb matches what is
    // shown.
    levels.setValue(level_strip::sliderValueFor(opening, contentWidth_));
    // Plate i holds level i + 1, so moving plates from index selectedLevel_ opens the gap just
    // after the selected plate. With level 3 selected, plates 3 up to plateCount_ (levels 4 onward
    // and the end plate) shift right by gapWidth_.
    if (selectedLevel_ >= 1) {
        showLevelDetails(selectedLevel_);
        movePlates(selectedLevel_, gapWidth_, std::nullopt);
    }

    bindButton(back_, this, &SelectLevelMenuScene::onBack).setHoverSoundEnabled(true);
    centerCogs({"cog_01", "cog_02", "cog_03", "cog_04"});
    // The template plate button is hidden and disabled so that only the copies on the plates take
    // taps.
    Button& plateButton = button("select_level_bt");
    plateButton.setOpacity(0.0f);
    plateButton.setEnabled(false);
    playIntro();
}

// selectedLevel_ goes back to -1 and the panel detaches before the base tears the scene down; the
// raw pointers are cleared afterwards.
void SelectLevelMenuScene::deactivate() {
    selectedLevel_ = -1;
    panel_.detach();
    MenuScene::deactivate();
    strip_ = nullptr;
    characterGroup_ = nullptr;
    platesGroup_ = nullptr;
}

// Hides every template the plates are copied from, keeps the arrow buttons' "on" images invisible
// and disabled, then builds the strip.
void SelectLevelMenuScene::buildStrip() {
    for (const char* name :
         {"level_plate_unlocked", "level_plate_hover", "level_plate_locked", "level_score_lb",
          "level_number", "level_label", "shadow_level_plate_unlocked", "select_level_bt_hover"}) {
        widget(name).setOpacity(0.0f);
    }
    for (const char* name : kMedalNames) {
        widget(name).setOpacity(0.0f);
    }
    button("select_level_bt").setOpacity(0.0f);
    for (const char* name : {"slider_button_left_on", "slider_button_right_on"}) {
        Button& hidden = button(name);
        hidden.setOpacity(0.0f);
        hidden.setEnabled(false);
    }
    // Clears the plate pointers left from an earlier activation.
    plates_.fill({});
    profile_ = save_.currentProfileRecord();
    if (profile_ == nullptr) {
        VANTREL_LOG(logERROR) << "The level selection opened without a current profile";
        profile_ = &noProfile();
    }

    // The table lists at most kMaxLevels levels, so each has a plate and the end plate follows.
    const LevelTableFile table(*vantrel::engine::Engine::instance().getResourceManager());
    const int levels = table.levelCount();

    auto& container = widgetOf<vantrel::ui::StretchedImage>("level_plate_container");
    container.setOpacity(0.0f);
    const Image& locked = image("level_plate_locked");
    plateWidth_ = textureWidth(locked);
    // The gap is the width of the level panel's background, cut to a whole number: 310.7 becomes
    // 310.
    gapWidth_ = static_cast<float>(static_cast<int>(textureWidth(image("level_spec_bg"))));
    contentWidth_ = level_strip::contentWidth(levels, plateWidth_);
    auto font = vantrel::graphics::FontManager::instance().getFont("Times New Roman", false, false);
    strip_ = getUIRoot().addChild(std::make_unique<ScrollContainer>(
        vantrel::math::Rect{0.0f, 0.0f, container.getWidth(), container.getHeight()},
        vantrel::math::Size{contentWidth_, textureHeight(locked)}, 3u, 30.0f, 0xFFFFFFFFu, *this,
        std::move(font)));
    strip_->setPosition(container.getX(), container.getY());
    strip_->setScrollPosition(0.0f);
    // Only this page moves the strip.
    strip_->autoScroll = false;
    // Dragging cannot move the strip vertically.
    strip_->verticalDrag = false;

    // The hover plate template's position is the origin that every plate part's template offset is
    // measured from.
    plateOrigin_ = image("level_plate_hover").getPosition();
    for (int i = 0; i < levels; ++i) {
        // Table entries are numbered from 1, so plate i reads entry i + 1; a missing attribute
        // leaves that text id as it was after the fill.
        if (level_strip::isUnlocked(i, profile_->reachedLevel)) {
            buildUnlockedPlate(i, *profile_);
            LevelPlate& plate = plates_[static_cast<std::size_t>(i)];
            const TiXmlElement* entry = table.entry(i + 1);
            if (const char* title = entry->Attribute("title_text")) {
                plate.titleTextId = title;
            }
            if (const char* description = entry->Attribute("description_text")) {
                plate.descriptionTextId = description;
            }
        } else {
            buildLockedPlate(i);
        }
    }
    // The end plate sits at index levels, just past the last level, so plates_ uses levels + 1
    // entries.
    buildEndPlate(levels);
    plateCount_ = levels;

    // Sets the strip, the plate background, the slider and the shadow to z 10 through 13.
    reorder(*strip_, 10.0f);
    reorder(widget("level_plates_bg"), 11.0f);
    reorder(widget("level_slider"), 12.0f);
    reorder(widget("select_level_shadow"), 13.0f);
}

void SelectLevelMenuScene::placeFromTemplate(UINode& part,
                                             const vantrel::ui::UIStyle& style) const {
    part.setPosition(style.x - plateOrigin_.x, style.y - plateOrigin_.y);
}

// Places the plate at index times plate width: index 2 with 150-wide plates sits at x 300. The
// number label is shifted left and right-aligned, and the caption is shifted right and
// left-aligned, so the two meet around the template spot. The number shows index + 1.
void SelectLevelMenuScene::addPlateBase(int index, const char* plateTexture) {
    LevelPlate& plate = plates_[static_cast<std::size_t>(index)];
    plate.root = strip_->addChild(std::make_unique<UINode>());
    plate.root->setPosition(static_cast<float>(index) * plateWidth_, 0.0f);
    const auto label = [&](Template kind, Point shift, std::uint32_t alignment) {
        Label& made = *plate.root->addChild(std::make_unique<Label>(templates_[kind]));
        placeFromTemplate(made, templates_[kind]);
        made.setPosition(made.getX() + shift.x, made.getY() + shift.y);
        made.setLayoutFlags(Label::kBBCode | alignment);
        return &made;
    };
    plate.numberLabel = label(numberTemplate, {-19.0f, 3.0f}, Label::kAlignRight);
    plate.captionLabel = label(captionTemplate, {18.0f, 3.0f}, Label::kAlignLeft);
    plate.numberLabel->setValue(index + 1);
    plate.plateImage =
        plate.root->addChild(std::make_unique<Image>(image(plateTexture).getTexture()));
}

void SelectLevelMenuScene::buildUnlockedPlate(int index, const SaveGameProfile& profile) {
    addPlateBase(index, "level_plate_unlocked");
    LevelPlate& plate = plates_[static_cast<std::size_t>(index)];
    // profile.levels is indexed by the plate index, so index 0 is level 1's record.
    const LevelRecord& record = profile.levels[index];

    plate.scoreStripe = plate.root->addChild(
        std::make_unique<ui_custom::NumberStripe>(templates_[stripeTemplate], *this));
    placeFromTemplate(*plate.scoreStripe, templates_[stripeTemplate]);
    plate.scoreStripe->setStyle(1);
    // Seen through the plate's counter window.
    reorder(*plate.scoreStripe, plate.plateImage->getZ() - 0.1f);
    // The stripe counts up to the level's best score.
    plate.scoreStripe->animateTo(record.bestScore);

    plate.selectButton =
        plate.root->addChild(std::make_unique<Button>(templates_[buttonTemplate], *this));
    placeFromTemplate(*plate.selectButton, templates_[buttonTemplate]);
    plate.selectButton->setSecondTexture(image("select_level_bt_hover").getTexture());
    plate.selectButton->setOpacity(1.0f);
    plate.selectButton->setEnabled(true);
    // z 99 keeps the select button above the plate's other parts.
    reorder(*plate.selectButton, 99.0f);
    // The button passes the level number, not the plate index.
    plate.selectButton->setOnClick(makeClassInvocation<SelectLevelMenuScene, int>(
        this, &SelectLevelMenuScene::onPlateTapped, index + 1));

    const Image& caption = image("level_score_lb");
    plate.scoreCaption = plate.root->addChild(std::make_unique<Image>(caption.getTexture()));
    plate.scoreCaption->setPosition(caption.getX() - plateOrigin_.x,
                                    caption.getY() - plateOrigin_.y);

    // m / 3 picks time, particle loss or purity, and m % 3 picks bronze, silver or gold. m = 5,
    // for example, is the particle loss gold image, shown only if
    // medalImagesFor(record.particleLossMedal) reports gold.
    const std::int32_t medals[] = {record.timeMedal, record.particleLossMedal, record.purityMedal};
    for (std::size_t m = 0; m < plate.medals.size(); ++m) {
        const Image& medal = image(kMedalNames[m]);
        Image& made = *plate.root->addChild(std::make_unique<Image>(medal.getTexture()));
        made.setPosition(medal.getX() - plateOrigin_.x, medal.getY() - plateOrigin_.y);
        const level_strip::MedalImages shown = level_strip::medalImagesFor(medals[m / 3]);
        const bool grades[] = {shown.bronze, shown.silver, shown.gold};
        made.setOpacity(grades[m % 3] ? 1.0f : 0.0f);
        plate.medals[m] = &made;
    }
}

void SelectLevelMenuScene::buildLockedPlate(int index) {
    addPlateBase(index, "level_plate_locked");
}

// The end plate copies only the big plate's texture and has no labels or button; the template
// itself is hidden.
void SelectLevelMenuScene::buildEndPlate(int index) {
    Image& big = image("level_plate_big");
    big.setOpacity(0.0f);
    LevelPlate& plate = plates_[static_cast<std::size_t>(index)];
    plate.root = strip_->addChild(std::make_unique<UINode>());
    plate.root->setPosition(static_cast<float>(index) * plateWidth_, 0.0f);
    plate.plateImage = plate.root->addChild(std::make_unique<Image>(big.getTexture()));
}

// Reads profile_, so it must run after buildStrip.
void SelectLevelMenuScene::fillCharacterPlate() {
    constexpr std::uint32_t kRightBBCode = Label::kBBCode | Label::kAlignRight;
    const SaveGameProfile& profile = *profile_;
    widgetOf<ui_custom::CharacterThumb>("character_thumb_info")
        .setCharacter(static_cast<std::int32_t>(profile.characterId), {178.0f, 24.0f},
                      static_cast<std::int32_t>(profile.evolutionStage));
    const auto label = [this](const char* name) -> Label& {
        auto& found = widgetOf<Label>(name);
        found.setLayoutFlags(kRightBBCode);
        return found;
    };
    // The date is at most 31 bytes and zero-terminated: the save refuses anything else.
    label("creation_date_lb").setValue(std::string_view(profile.creationDate));
    label("character_date_lb").setValue(static_cast<std::int32_t>(profile.evolutionStage));
    // Shows levels completed as reachedLevel - 1, so reaching level 5 shows 4.
    label("level_completed_lb").setValue(profile.reachedLevel - 1);
    auto& total = widgetOf<ui_custom::NumberStripe>("number_stripe_total");
    total.setStyle(3);
    total.animateTo(static_cast<std::int32_t>(level_strip::totalScore(profile)));
}

// Lowers the strip and the plate-area widgets by the centring offset so the plate area stands on
// the screen's bottom edge; the character plate is not moved.
void SelectLevelMenuScene::alignToBottom() {
    const float d = centringOffset().y;
    const auto lower = [d](Node& node) { node.setPosition(node.getX(), node.getY() + d); };
    lower(*strip_);
    for (const char* name : {"level_plates_bg", "select_level_shadow", "slider_button_left_off",
                             "slider_button_left_on", "slider_button_right_off",
                             "slider_button_right_on", "level_slider", "level_plates_bg_solid"}) {
        lower(widget(name));
    }
}

// Plate level - 1 holds the level, and the panel is placed at that plate's x with its title and
// description ids.
void SelectLevelMenuScene::showLevelDetails(int level) {
    const LevelPlate& shown = plates_[static_cast<std::size_t>(level - 1)];
    panel_.show(shown.root->getX(), shown.titleTextId, shown.descriptionTextId);
}

// Moves every plate from index from through the end plate by dx. Without a target this opens the
// gap and ends in setReady. With a target it closes the gap, may scroll the strip so the target
// shows, and ends in reopenPanel(target). ready_ stays false until that completion fires.
void SelectLevelMenuScene::movePlates(int from, float dx, std::optional<int> target) {
    if (!ready_) {
        return;
    }
    plateMoveSound_->play();
    UIRoot* root = &getUIRoot();
    const Point rootAt = root->getPosition();
    Builder move(GroupKind::parallel);
    if (!target) {
        // The gap opens a moment after the page or the closing move asks for it.
        move.beginGroup(GroupKind::sequence)
            .animate<UIRoot, LinearEase, Node::property_position_>(root, 0.2f, rootAt)
            .beginGroup(GroupKind::parallel);
    }
    // The loop runs through plateCount_ so the end plate moves with the levels.
    for (int i = from; i <= plateCount_; ++i) {
        UINode* plateRoot = plates_[static_cast<std::size_t>(i)].root;
        move.animate<UINode, QuadraticEaseOut, Node::property_position_>(
            plateRoot, kPlateMoveTime, Point{plateRoot->getX() + dx, plateRoot->getY()});
    }
    if (!target) {
        // The root again animates to where it is; it acts as a timer of kPlateMoveTime that
        // carries the completion.
        move.animate<UIRoot, LinearEase, Node::property_position_>(
            root, kPlateMoveTime, makeClassInvocation(this, &SelectLevelMenuScene::setReady),
            rootAt);
    } else {
        move.animate<UIRoot, LinearEase, Node::property_position_>(
            root, kPlateMoveTime,
            makeClassInvocation<SelectLevelMenuScene, int>(this, &SelectLevelMenuScene::reopenPanel,
                                                           *target),
            rootAt);
        const float offset = strip_->getScrollPositionH();
        // scrollToShow gives nothing when the target needs no scroll; otherwise the strip animates
        // to the new offset while the slider jumps straight to its matching value.
        if (const auto scroll =
                level_strip::scrollToShow(*target, offset, plateWidth_, contentWidth_)) {
            move.animate<ScrollContainer, LinearEase, ScrollContainer::property_scroll_position_h>(
                strip_, scroll->offset, kPlateMoveTime);
            slider().setValue(scroll->sliderValue);
        }
    }
    ready_ = false;
    addAnimation(move.build());
}

void SelectLevelMenuScene::playIntro() {
    characterGroup_ = getUIRoot().addChild(std::make_unique<UINode>());
    for (const char* name : {"back_bt_hover",
                             "character_plate",
                             "character_thumb_info",
                             "structure_01",
                             "img_creation_date_lb",
                             "img_character_level_lb",
                             "character_date_lb",
                             "img_level_completed_lb",
                             "creation_date_lb",
                             "back_lb",
                             "back_bt_bg",
                             "cog_01",
                             "cog_02",
                             "cog_03",
                             "cog_04",
                             "total_score_lb",
                             "total_score_plate",
                             "total_score_container",
                             "number_stripe_total",
                             "level_completed_lb"}) {
        moveInto(*characterGroup_, widget(name));
    }
    platesGroup_ = getUIRoot().addChild(std::make_unique<UINode>());
    for (const char* name :
         {"level_plates_bg", "level_plates_bg_solid", "level_slider", "slider_button_left_off",
          "slider_button_right_off", "select_level_shadow"}) {
        moveInto(*platesGroup_, widget(name));
    }
    moveInto(*platesGroup_, *strip_);

    const float rise = textureHeight(image("level_plates_bg"));
    const Point characterHome = characterGroup_->getPosition();
    const Point platesHome = platesGroup_->getPosition();
    platesGroup_->setPosition(platesHome.x, platesHome.y + rise);
    characterGroup_->setPosition(characterHome.x, characterHome.y - kCharacterRise);
    addAnimation(Builder(GroupKind::sequence)
                     .beginGroup(GroupKind::parallel)
                     .animate<UINode, QuadraticEaseOut, Node::property_position_>(
                         characterGroup_, 0.9f, characterHome)
                     .animate<UINode, QuadraticEaseOut, Node::property_position_>(
                         platesGroup_, 0.9f, Point{platesHome.x, platesHome.y - 20.0f})
                     .endGroup()
                     .animate<UINode, QuadraticEaseOut, Node::property_position_>(platesGroup_,
                                                                                  0.2f, platesHome)
                     .build());
}

// Reverses the intro: the plates lift 20, then the character group rises out of sight while the
// plates fall one background height. The completion fires at the end of the fall.
void SelectLevelMenuScene::playExit(std::shared_ptr<vantrel::engine::Invocation> completion) {
    plateMoveSound_->play();
    const float fall = textureHeight(image("level_plates_bg"));
    const Point character = characterGroup_->getPosition();
    const Point plates = platesGroup_->getPosition();
    addAnimation(
        Builder(GroupKind::sequence)
            .animate<UINode, QuadraticEaseOut, Node::property_position_>(
                platesGroup_, 0.2f, Point{plates.x, plates.y - 20.0f})
            .beginGroup(GroupKind::parallel)
            .animate<UINode, QuadraticEaseOut, Node::property_position_>(
                characterGroup_, 0.7f, Point{character.x, character.y - kCharacterRise})
            .animate<UINode, QuadraticEaseOut, Node::property_position_>(
                platesGroup_, 0.7f, std::move(completion), Point{plates.x, plates.y + fall})
            .build());
}

void SelectLevelMenuScene::handleInputEvent(vantrel::input::InputEvent* event) {
    MenuScene::handleInputEvent(event);
    if (vantrel::input::isEscapeKey(*event)) {
        onBack();
    }
}

// An event counts as consumed only when some widget captured it.
bool SelectLevelMenuScene::consumesEvent(const vantrel::input::InputEvent*,
                                         Node* capturedWidget) const {
    return capturedWidget != nullptr;
}

void SelectLevelMenuScene::onSliderMoved(float fraction) {
    // Scrolling right means a negative offset: fraction 0.5 of a 2000-wide content gives -1000.
    strip_->setScrollPositionH(-(fraction * contentWidth_));
}

void SelectLevelMenuScene::onArrowRight() {
    stepSliderTo(level_strip::stepRight(slider().getValue(), plateWidth_, contentWidth_));
}

void SelectLevelMenuScene::onArrowLeft() {
    stepSliderTo(level_strip::stepLeft(slider().getValue(), plateWidth_, contentWidth_));
}

// stepLeft or stepRight give nothing when no step is taken, and then neither the slider nor the
// strip changes.
void SelectLevelMenuScene::stepSliderTo(std::optional<float> value) {
    if (value) {
        slider().setValue(*value);
        strip_->setScrollPositionH(level_strip::offsetForSlider(*value, contentWidth_));
    }
}

// Ignored while a move runs or when the tapped level is already selected. The gap after the
// current selection closes first, and the new level's panel opens later from reopenPanel.
void SelectLevelMenuScene::onPlateTapped(int level) {
    if (!ready_ || level == selectedLevel_) {
        return;
    }
    movePlates(selectedLevel_, -gapWidth_, level);
    selectedLevel_ = level;
}

void SelectLevelMenuScene::setReady() {
    ready_ = true;
}

// ready_ is set before the new move, since movePlates returns early while it is false.
void SelectLevelMenuScene::reopenPanel(int level) {
    ready_ = true;
    showLevelDetails(level);
    movePlates(level, gapWidth_, std::nullopt);
    selectedLevel_ = level;
}

void SelectLevelMenuScene::onBack() {
    playExit(makeClassInvocation(this, &SelectLevelMenuScene::goToMainMenu));
}

void SelectLevelMenuScene::goToMainMenu() {
    post("menu_group::main_menu", FSMRequestType::GoTo);
}

// Does nothing while no level is selected. The loading page's fields are filled before the exit
// starts, so they are in place when its completion posts the change.
void SelectLevelMenuScene::onStart() {
    if (selectedLevel_ < 1) {
        return;
    }
    // The level's own rare particle: during a plate move the panel still shows the level before.
    const LevelPlate& started = plates_[static_cast<std::size_t>(selectedLevel_ - 1)];
    // The description text is looked up by the plate's id and parsed for the level's rare particle
    // state and colour.
    const RareParticle rare = rareParticleOf(parseLevelDescription(
        vantrel::ui::TextManager::instance().getText(started.descriptionTextId)));
    VANTREL_ASSERT(loadingPage_ && "the page was given no loading page");
    LoadingPageScene& loading = loadingPage_();
    loading.levelNumber = selectedLevel_;
    loading.rareState = rare.state;
    loading.rareColor = rare.color;
    playExit(makeClassInvocation(this, &SelectLevelMenuScene::goToLoadingPage));
}

void SelectLevelMenuScene::goToLoadingPage() {
    post("menu_group::loading_page", FSMRequestType::Change);
}

}  // namespace tav::scenes
