// Score, the end of a level and playing it again.
#include <cmath>
#include <mutex>

#include "actors/source.h"
#include "animations/builder.h"
#include "animations/eases.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "elements/object_target.h"
#include "engine/runtime/class_invocation.h"
#include "level/level_scene.h"
#include "logging/assertion.h"
#include "math/random.h"
#include "platform/linux/display_mode.h"
#include "profile/save_game.h"
#include "ui/text_manager.h"

namespace {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::animation::QuadraticEaseIn;
using vantrel::animation::QuadraticEaseOut;
using vantrel::audio::AudioSourceState;
using vantrel::engine::Camera;
using vantrel::engine::Node;
using vantrel::engine::Point;

// Where a bonus text rests, and where it slides from and back to.
constexpr float kPopupShownY = 50.0f;
// Bonus texts rest at y 50 and slide in from, and back out to, y -20, which lies off the popup's
// edge of the screen.
constexpr float kPopupHiddenY = -20.0f;
// The length in seconds of the end-of-level camera flight and of the interface fade that runs with
// it.
constexpr float kFlightSeconds = 4.0f;

// Flag 1 gives the blue text and 2 the green; 4, like any other flag, falls to the white text.
const std::u16string& gemText(std::uint32_t flag) {
    const vantrel::ui::TextManager& texts = vantrel::ui::TextManager::instance();
    switch (flag) {
        case 1:
            return texts.getText("blue_gem_bonus_text");
        case 2:
            return texts.getText("green_gem_bonus_text");
        default:
            return texts.getText("white_gem_bonus_text");
    }
}

// Mean over the targets of the share of their wrong-particle allowance left.
float purityOf(const std::list<ObjectTarget*, ReplacementAllocator<ObjectTarget*>>& targets) {
    float sum = 0.0f;
    // Example: allowances of 3 out of 4 and 1 out of 2 give a sum of 1.25, so the mean is 0.625,
    // which finishLevel turns into a purity of 62.
    for (const ObjectTarget* target : targets) {
        sum += static_cast<float>(target->getWrongAllowance()) /
               static_cast<float>(target->getWrongAllowanceAtStart());
    }
    // The list must not be empty, since its size is the divisor; finishLevel checks this before it
    // calls.
    return sum / static_cast<float>(targets.size());
}

}  // namespace

void LevelScene::addGemBonus(std::int32_t value) {
    // Only gem values that gemFlagFor maps to a flag mark gemFlags_ and queue a text; every value
    // still adds to the score.
    if (const std::uint32_t flag = gemFlagFor(value); flag != 0) {
        gemFlags_ |= flag;
        bonusTexts_.push_back({0, flag});
    }
    score_ += value;
}

void LevelScene::showNextBonusText() {
    // Shows one text at a time: it waits while the last slide is still running. The weak pointer
    // expires once the scene lets go of that animation. With no popup, the queue is kept as it is.
    if (bonusTexts_.empty() || !bonusAnimation_.expired() || popup_ == nullptr) {
        return;
    }
    Node& node = popup_->node();
    node.setOpacity(1.0f);
    // The popup is centred across the display, for example at x 640 on a display 1280 wide.
    const float x = std::trunc(vantrel::platform::currentDisplayMode.width) * 0.5f;
    if (node.getX() != x || node.getY() != kPopupHiddenY) {
        node.setPosition(x, kPopupHiddenY);
    }
    const BonusText& front = bonusTexts_.front();
    // A text kind above 1 is shown as kind 0.
    popup_->show(front.kind <= 1 ? static_cast<std::uint8_t>(front.kind) : 0,
                 gemText(front.gemFlag));
    bonusTexts_.pop_front();
    // The slide takes 2 s in all: it moves in over 0.3 s, holds at full opacity for 1.4 s, then
    // moves out and fades over 0.3 s together.
    std::shared_ptr<vantrel::animation::IAnimation> slide =
        Builder(GroupKind::sequence)
            .animate<Node, QuadraticEaseIn, Node::property_position_>(&node, 0.3f,
                                                                      Point{x, kPopupShownY})
            .animate<Node, LinearEase, Node::property_opacity_>(&node, 1.0f, 1.4f)
            .beginGroup(GroupKind::parallel)
            .animate<Node, QuadraticEaseIn, Node::property_position_>(&node, 0.3f,
                                                                      Point{x, kPopupHiddenY})
            .animate<Node, QuadraticEaseOut, Node::property_opacity_>(&node, 0.0f, 0.3f)
            .endGroup()
            .build();
    bonusAnimation_ = slide;
    addAnimation(std::move(slide));
}

// Clears both grabs before detaching the ring, so no pointer is left to an apparatus that may be
// removed next.
void LevelScene::dropSelection() {
    grabbedWidget_ = nullptr;
    grabbedAlembic_ = nullptr;
    if (selection_ != nullptr) {
        selection_->attach(nullptr);
    }
}

void LevelScene::showLevelCompleted() {
    dropSelection();
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    // The success sound plays once if the audio system can create it; if not, the level still
    // ends.
    if (auto sound = audio.createSource("audio/sfx/livello_okMono.wav", false, 1.0f, {})) {
        sound->play();
    }
    audio.setListenerPosition({});
    // Nothing to fly to: the result goes at once.
    if (targets_.empty()) {
        finishLevel();
        return;
    }
    auto target = targets_.begin();
    // targetIndexFor turns a random number into an index that picks which target the camera flies
    // to.
    std::advance(target, static_cast<std::ptrdiff_t>(
                             targetIndexFor(vantrel::math::rand(), targets_.size())));
    const Point at = (*target)->getSprite()->getWorldPosition();
    Builder flight(GroupKind::sequence);
    flight.beginGroup(GroupKind::parallel)
        .animate<Camera, QuadraticEaseOut, Camera::property_position_>(&camera_, kFlightSeconds, at)
        .animate<Camera, LinearEase, Camera::property_zoom_>(&camera_, camera_.getMaximumZoom(),
                                                             kFlightSeconds)
        .animate<Node, LinearEase, Node::property_opacity_>(&interfaceRoot_, 0.0f, kFlightSeconds);
    if (levelClock_ != nullptr) {
        flight.animate<Node, LinearEase, Node::property_opacity_>(&levelClock_->root(), 0.0f,
                                                                  kFlightSeconds);
    }
    // The 0.2 s move to the point the camera already holds only serves to call finishLevel once
    // the 4 s group has ended.
    flight.endGroup().animate<Camera, LinearEase, Camera::property_position_>(
        &camera_, 0.2f, vantrel::engine::makeClassInvocation(this, &LevelScene::finishLevel), at);
    addAnimation(flight.build());
}

void LevelScene::finishLevel() {
    // A level without targets has nothing it could have spoiled: it is handed over as pure.
    const float purity = targets_.empty() ? 1.0f : purityOf(targets_);
    const SaveGameProfile* profile = save_ != nullptr ? save_->currentProfileRecord() : nullptr;
    // Purity becomes a whole percentage by truncation; the clock gives the time, and the waste
    // left, level number, score and gems go in with it.
    result_ = {static_cast<std::int32_t>(purity * 100.0f),
               static_cast<double>(clock_),
               wasteAllowance_,
               levelNumber_,
               score_,
               gemFlags_};
    // The hand-over runs before any screen request, so it sees the result first.
    if (handOver_) {
        handOver_(result_);
    }
    // Leaves the level's group, goes to the menu background, then pushes the page for this level
    // and the profile's evolution stage, or stage 0 when there is no save or profile.
    states_.postPopRequest(vantrel::fsm::FSMRequestType::LeaveGroup);
    states_.postRequest("menu_group::background_page", vantrel::fsm::FSMRequestType::GoTo);
    states_.postRequest(
        pageAfterLevel(levelNumber_, profile != nullptr ? profile->evolutionStage : 0),
        vantrel::fsm::FSMRequestType::Push);
}

void LevelScene::restart() {
    score_ = 0;
    wasteAllowance_ = kWasteAllowance;
    // Reactivates the obstacle tree over the whole level, so every filed obstacle and target is
    // shown again.
    obstacleTree_.activate(getLevelRect());
    {
        std::lock_guard objectsLock(objectsLock_);
        for (const std::unique_ptr<GameObject>& object : updateList_) {
            object->reset();
        }
    }
    // Glides move an apparatus and report back about it, so they stop before any apparatus is
    // freed below.
    stopGlides(nullptr);
    dropSelection();
    // removeObjects unlinks from the list, so walk a copy; what it hands back (placed
    // apparatus, returned to the stock) is freed here.
    std::vector<Alembic*> apparatus;
    for (const std::unique_ptr<Alembic>& each : apparatus_) {
        apparatus.push_back(each.get());
    }
    for (Alembic* each : apparatus) {
        each->reset();
        // The stock type is read first, because what removeObjects hands back is freed at the end
        // of the condition. Apparatus the player may not move come back null and stay in the
        // level.
        const std::string type = each->getStockType();
        if (removeObjects(each) != nullptr && levelClock_ != nullptr) {
            levelClock_->addAlembic(type);
        }
    }
    for (const std::unique_ptr<Source>& source : sources_) {
        if (source) {
            // Takes the world lock separately for each source, as particles are world bodies.
            std::lock_guard worldLock(worldLock_);
            source->destroyAllParticles();
        }
    }
    for (std::size_t slot = 0; slot < sourceSoundCount_; ++slot) {
        vantrel::audio::AudioSource& sound = soundInSlot(slot);
        if (sound.getState() == AudioSourceState::playing) {
            sound.pause();
        }
    }
    clock_ = 0.0f;
    physicsTime_ = 0.0f;
    if (levelClock_ != nullptr) {
        levelClock_->restartClock();
    }
    placeCamera();
    // Paused tap sounds resume and ones still in the created state start playing, so taps sound
    // again from the restart.
    resumeSourceSounds();
    vantrel::audio::AudioSystem::instance().setListenerPosition({});
}

void LevelScene::pauseSourceSounds() {
    for (std::size_t slot = 0; slot < sourceSoundCount_; ++slot) {
        vantrel::audio::AudioSource& sound = soundInSlot(slot);
        if (sound.getState() == AudioSourceState::playing) {
            sound.pause();
        }
    }
    std::lock_guard objectsLock(objectsLock_);
    for (const std::unique_ptr<Alembic>& apparatus : apparatus_) {
        if (const auto& sound = apparatus->getSound();
            sound && sound->getState() == AudioSourceState::playing) {
            sound->pause();
        }
        // Each apparatus is marked, whether or not it had a sound playing.
        apparatus->setWasEmpty(true);
    }
}

void LevelScene::resumeSourceSounds() {
    for (std::size_t slot = 0; slot < sourceSoundCount_; ++slot) {
        vantrel::audio::AudioSource& sound = soundInSlot(slot);
        if (sound.getState() == AudioSourceState::paused) {
            sound.resume();
        } else if (sound.getState() == AudioSourceState::created) {
            sound.play();
        }
    }
}

void LevelScene::playSourceSoundsAndDiscard(std::unique_ptr<vantrel::engine::Node> node) {
    for (std::size_t slot = 0; slot < sourceSoundCount_; ++slot) {
        // play is called on every slot in use, whatever state its sound is in.
        soundInSlot(slot).play();
    }
    // Deleting the node unlinks it from its parent.
    node.reset();
}
