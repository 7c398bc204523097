/*
 * Runs the interface over a running level. activate adds to the scene's widgets: it moves the
 * clock widgets to the screen edges and starts the cog animations and the ticking. update then
 * counts the remaining time down, sliding the indicator and ringing once at zero. The stock lives
 * in three maps keyed by type name: stock_ holds counts, while icons_ and countTags_ hold widgets
 * for types whose count is above zero. addAlembic and takeAlembic keep the three in step and call
 * layoutIcons, which walks stock_ in key order.
 */
#include "interface/in_game_ui.h"

#include "animations/animation.h"
#include "animations/eases.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "elements/alembic.h"
#include "elements/alembic_factory.h"
#include "elements/catalog/interface_widgets.h"
#include "engine/runtime/class_invocation.h"
#include "input/input_event.h"
#include "interface/alembic_count_tag.h"
#include "interface/alembic_icon.h"
#include "level/level_scene.h"
#include "logging/assertion.h"
#include "platform/linux/display_mode.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/ui_style_archive.h"

namespace {

// Icon column layout: the first icon sits at (20, 60) from the screen's left edge and each next
// type 74 lower. Its count tag sits 41 right of and 41 below the icon.
constexpr float kIconZ = 99.0f;
constexpr float kIconLeft = 20.0f;
constexpr float kIconTop = 60.0f;
constexpr float kIconPitch = 74.0f;
constexpr float kTagOffset = 41.0f;

struct ScreenOffset {
    float dx;
    float dy;
};

// How far the logical screen's edges lie beyond the design's on each side.
ScreenOffset designOffset() {
    // Half the surplus on each axis: a 1280 by 800 display over a 1024 by 768 design gives (128,
    // 16).
    const vantrel::ui::UIStyleArchive& archive = vantrel::ui::UIStyleArchive::instance();
    return {(vantrel::platform::currentDisplayMode.width - archive.getDesignWidth()) * 0.5f,
            (vantrel::platform::currentDisplayMode.height - archive.getDesignHeight()) * 0.5f};
}

using CogTurn = vantrel::animation::Animation<vantrel::ui::Image, vantrel::animation::LinearEase,
                                              vantrel::engine::Node::property_angle_>;

}  // namespace

InGameUi::InGameUi(GameStateMachine& states) : UIScene(kInterfaceFile), states_(states) {}

InGameUi::~InGameUi() {
    timerSound_.reset();
}

LevelScene& InGameUi::level() const {
    VANTREL_ASSERT(level_ != nullptr);
    return *level_;
}

template <class Kind>
Kind& InGameUi::element(std::string_view name) const {
    return requireElementOf<Kind>(name, interface_widgets::elementType<Kind>);
}

void InGameUi::activate() {
    UIScene::activate();
    getUIRoot().setOpacity(1.0f);
    // layoutClock moves widgets by the screen offset rather than setting positions, so it must run
    // once, right after the widgets are built.
    layoutClock();

    element<vantrel::ui::Button>("pause_button")
        .setOnClick(vantrel::engine::makeClassInvocation<InGameUi>(this, &InGameUi::pause));

    // The remaining time set before activation becomes the clock's full span; update measures the
    // indicator's travel against it.
    parTime_ = remainingTime_;

    vantrel::engine::Node& background = element("clock_indicator_bg");
    vantrel::engine::Node& foreground = element("clock_indicator_fg");
    // The foreground moves under the background with its position made relative, so sliding the
    // background in update carries both. A background at (900, 50) and a foreground at (905, 60)
    // give the foreground (5, 10); the background's position becomes the rest the slide starts
    // from.
    foreground.removeFromParent();
    foreground.setPosition(foreground.getX() - background.getX(),
                           foreground.getY() - background.getY());
    background.addChild(&foreground);
    indicatorBackground_ = &background;
    indicatorRest_ = background.getPosition();

    // Two cogs turn a full circle every 2 and 2.1 seconds, looping, so they drift against each
    // other; centring the anchor makes each turn about its middle.
    for (const auto& [name, seconds] : {std::pair{"cog_01", 2.0f}, std::pair{"cog_02", 2.1f}}) {
        auto* cog = &element<vantrel::ui::Image>(name);
        cog->centerAnchor();
        std::shared_ptr<vantrel::animation::IAnimation> turn =
            CogTurn::create(cog, 360.0f, seconds);
        turn->setLooping();
        addAnimation(std::move(turn));
    }

    timerSound_ = vantrel::audio::AudioSystem::instance().createSource("audio/sfx/tictac.wav", true,
                                                                       0.1f, {0.0f, 0.0f});
    timerSound_->play();
}

void InGameUi::deactivate() {
    stopTicking();
    stock_.clear();
    // The widgets go with the tree below.
    icons_.clear();
    countTags_.clear();
    indicatorBackground_ = nullptr;
    UIScene::deactivate();
}

bool InGameUi::consumesEvent(const vantrel::input::InputEvent* event,
                             vantrel::engine::Node* capturedWidget) const {
    if (vantrel::input::isEscapeKey(*event)) {
        // The state asks after routing; pausing changes the scene, not what it answers.
        const_cast<InGameUi*>(this)->pause();
        return true;
    }
    return capturedWidget != nullptr;
}

void InGameUi::placeAtCamera(vantrel::audio::AudioSource& sound) const {
    if (level_ != nullptr) {
        sound.setPosition({level_->getCamera().getX(), level_->getCamera().getY()});
    }
}

void InGameUi::update(double dt) {
    if (remainingTime_ > 0.0f) {
        if (timerSound_) {
            placeAtCamera(*timerSound_);
        }
        remainingTime_ -= static_cast<float>(dt);
        // Only the step that crosses zero plays the ring, because the next call takes the else
        // branch and stops the ticking.
        if (remainingTime_ <= 0.0f) {
            const std::shared_ptr<vantrel::audio::AudioSource> ring =
                vantrel::audio::AudioSystem::instance().createSource("audio/sfx/timer_end.wav",
                                                                     false, 1.0f, {0.0f, 0.0f});
            placeAtCamera(*ring);
            ring->play();
        }
        if (indicatorBackground_ != nullptr) {
            // The indicator sits below rest by kIndicatorTravel times the used fraction: with par
            // 60 and 45 left, 40 × 0.25 = 10 below rest.
            indicatorBackground_->setPosition(
                indicatorRest_.x,
                indicatorRest_.y + kIndicatorTravel * (1.0f - remainingTime_ / parTime_));
        }
    } else {
        stopTicking();
    }
}

void InGameUi::addAlembic(const std::string& type) {
    std::uint32_t& count = stock_[type];
    if (count == 0) {
        auto icon = std::make_unique<AlembicIcon>(type, level().getAlembicFactory().getIcon(type));
        icon->setZ(kIconZ);
        icon->setInGameUi(this,
                          [this](const std::string& type, const vantrel::engine::Point& screen) {
                              takeAlembic(type, screen);
                          });
        // The UI root takes the widget; the maps keep only the raw pointer addChild hands back.
        icons_[type] = getUIRoot().addChild(std::move(icon));

        auto tag = std::make_unique<AlembicCountTag>();
        tag->setZ(kIconZ);
        tag->setCount(1);
        countTags_[type] = getUIRoot().addChild(std::move(tag));
        count = 1;
        // The map keeps types in name order, so a new type can land mid-column and push those
        // after it down.
        layoutIcons();
        return;
    }
    ++count;
    // The level file's reader refuses more than 9 of a type; a count past 9 stops here.
    VANTREL_ASSERT(count <= 9);
    countTags_.at(type)->setCount(static_cast<std::uint8_t>(count));
}

// type is taken by value: the caller's string may belong to the icon deleted below, and the copy
// stays valid.
Alembic* InGameUi::takeAlembic(std::string type, const vantrel::engine::Point& screen) {
    const auto entry = stock_.find(type);
    if (entry == stock_.end() || entry->second == 0) {
        return nullptr;
    }
    std::unique_ptr<Alembic> apparatus = level().getAlembicFactory().create(type);
    --entry->second;
    // At zero the icon and tag are deleted while stock_ keeps its zero entry. icons_ and
    // countTags_ therefore hold only types still in stock, which getIcon and getCountTag rely on.
    if (entry->second == 0) {
        if (const auto icon = icons_.find(type); icon != icons_.end()) {
            // A node leaves its parent as it is deleted.
            delete icon->second;
            icons_.erase(icon);
        }
        if (const auto tag = countTags_.find(type); tag != countTags_.end()) {
            delete tag->second;
            countTags_.erase(tag);
        }
        layoutIcons();
    } else {
        countTags_.at(type)->setCount(static_cast<std::uint8_t>(entry->second));
    }
    if (apparatus == nullptr) {
        return nullptr;
    }
    // The release point is in screen coordinates; the sprite goes to its world position before the
    // level takes the apparatus.
    const vantrel::engine::Point world = level_->screenToWorld(screen);
    apparatus->getSprite()->setPosition(world.x, world.y);
    return static_cast<Alembic*>(level_->addObject(std::move(apparatus)));
}

float InGameUi::rootOffsetX() const {
    return designOffset().dx;
}

void InGameUi::layoutIcons() {
    const float dx = rootOffsetX();
    // row counts only types still in stock, so emptied types leave no gap: with a:2, b:0, c:1, a
    // sits at y 60 and c at 134.
    float row = 0.0f;
    for (const auto& [type, count] : stock_) {
        if (count == 0) {
            continue;
        }
        AlembicIcon* icon = icons_.at(type);
        // The root lies dx in from the screen's left edge, so an offset of 128 gives x = -108 in
        // root coordinates, 20 from the edge.
        const float x = kIconLeft - dx;
        const float y = kIconTop + kIconPitch * row;
        shift(*icon, x - icon->getX(), y - icon->getY());
        row += 1.0f;
        if (const auto tag = countTags_.find(type); tag != countTags_.end()) {
            shift(*tag->second, x + kTagOffset - tag->second->getX(),
                  y + kTagOffset - tag->second->getY());
        }
    }
}

void InGameUi::shift(vantrel::engine::Node& node, float dx, float dy) {
    if (dx != 0.0f || dy != 0.0f) {
        node.setPosition(node.getX() + dx, node.getY() + dy);
    }
}

void InGameUi::layoutClock() {
    const ScreenOffset offset = designOffset();
    // The clock group moves by (dx, -dy) and the left decorations by (-dx, 0): an offset of (128,
    // 16) gives (128, -16) and (-128, 0).
    for (const char* name : {"clock_background", "clock_indicator_bg", "clock_forground", "cog_01",
                             "cog_02", "clock_indicator_fg", "pause_button"}) {
        shift(element(name), offset.dx, -offset.dy);
    }
    for (const char* name : {"menu_bg", "img_cog"}) {
        shift(element(name), -offset.dx, 0.0f);
    }
}

void InGameUi::pause() {
    if (timerSound_) {
        timerSound_->pause();
    }
    if (level_ != nullptr) {
        level_->pauseSourceSounds();
    }
    states_.postRequest("game::pause_menu", vantrel::fsm::FSMRequestType::Push);
    // cancelDrag runs before clearCapturedWidget, since it finds a dragged icon through the
    // captured widget.
    cancelDrag();
    clearCapturedWidget();
}

void InGameUi::cancelDrag() {
    if (auto* icon = dynamic_cast<AlembicIcon*>(getCapturedWidget())) {
        icon->cancelDrag();
    }
    if (level_ != nullptr) {
        level_->cancelDrag();
    }
}

void InGameUi::resume() {
    if (timerSound_) {
        timerSound_->resume();
    }
    if (level_ != nullptr) {
        level_->resumeSourceSounds();
    }
}

void InGameUi::restartClock() {
    // The source is played only if it is not already playing, so a reset in mid-tick does not
    // restart the sound.
    if (timerSound_ && timerSound_->getState() != vantrel::audio::AudioSourceState::playing) {
        timerSound_->play();
    }
    remainingTime_ = parTime_;
}

void InGameUi::stopTicking() {
    if (timerSound_) {
        timerSound_->stop();
    }
}

std::uint32_t InGameUi::getStockCount(const std::string& type) const {
    const auto entry = stock_.find(type);
    return entry == stock_.end() ? 0 : entry->second;
}

AlembicIcon* InGameUi::getIcon(const std::string& type) const {
    // The count check guards at(): any type with a count above zero has both an icon and a tag.
    return getStockCount(type) == 0 ? nullptr : icons_.at(type);
}

AlembicCountTag* InGameUi::getCountTag(const std::string& type) const {
    return getStockCount(type) == 0 ? nullptr : countTags_.at(type);
}
