/*
 * Shows the end-of-level results. recordLevelResult computes and books the tally that activate
 * then lays out, so it must come first for the numbers to show. After the root fades in, the
 * bonuses count up in a chain: time, purity, particle loss, then gems. Each step adds to its
 * stripe and to the total, slides in its medals and arms a kStepTime timer that starts the next
 * step. update stops the count sounds once the total reports done. Continue and retry fade the
 * page out before leaving for the level list or the loading page.
 */
#include "pages/end_game_menu_scene.h"

#include <cstdint>
#include <utility>

#include "animations/builder.h"
#include "animations/interface_fade.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "engine/resources/resource_error.h"
#include "engine/runtime/engine.h"
#include "level/level_table_file.h"
#include "logging/assertion.h"
#include "pages/loading_page_scene.h"
#include "pages/page_music.h"
#include "platform/linux/display_mode.h"
#include "profile/save_game.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/ui_style_archive.h"
#include "ui_custom/number_stripe.h"

namespace tav::scenes {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::QuadraticEaseIn;
using vantrel::animation::QuadraticEaseOut;
using vantrel::engine::makeClassInvocation;
using vantrel::engine::Node;
using vantrel::fsm::FSMRequestType;
using vantrel::ui::Image;
using vantrel::ui::UIRoot;

namespace {

constexpr const char* kCountSound = "audio/sfx/ui/roto_number.wav";
constexpr const char* kMedalSound = "audio/sfx/ui/medal.wav";
constexpr const char* kLoadingPage = "menu_group::loading_page";
constexpr const char* kLevelList = "menu_group::select_level_menu";

constexpr const char* kTotal = "number_stripe_total";
constexpr const char* kBasePoints = "number_stipe_base_points";
constexpr const char* kTimeBonus = "number_stipe_time_bonus";
constexpr const char* kPurityBonus = "number_stipe_purity_bonus";
constexpr const char* kParticleBonus = "number_stripe_particle_loss";
constexpr const char* kGemBonus = "number_stripe_gem_bonus";

// Seconds between two steps of the count-up; the root's opacity stands still meanwhile.
constexpr float kStepTime = 0.7f;

}  // namespace

// The loading page is reached through a function that is called only when a retry starts.
EndGameMenuScene::EndGameMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save,
                                   std::function<LoadingPageScene&()> loadingPage)
    : MenuScene(std::move(interfaceFile), frontEnd),
      save_(save),
      loadingPage_(std::move(loadingPage)),
      continue_("continue_bt", {}),
      retry_("retry_bt", {{"cog_04", 360.0f}}) {}

// The music pauses before the base activation. The base-points and total stripes start at the
// level points; the bonus stripes start at zero.
void EndGameMenuScene::activate() {
    pauseMainMusic();
    MenuScene::activate();
    stretchToScreen();

    bindButton(continue_, this, &EndGameMenuScene::onContinue);
    bindButton(retry_, this, &EndGameMenuScene::onRetry).setHoverSoundEnabled(true);
    centerCogs({"cog_04"});

    stripe(kBasePoints).setStyle(0);
    stripe(kBasePoints).animateTo(tally_.levelPoints);
    stripe(kTotal).setStyle(2);
    stripe(kTotal).animateTo(tally_.levelPoints);
    for (const char* name : {kTimeBonus, kPurityBonus, kGemBonus, kParticleBonus}) {
        stripe(name).setStyle(0);
        stripe(name).animateTo(0);
    }

    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    // Both count sounds and the three medal sounds are created and then stopped at once, so none
    // plays until its step calls play.
    countSound1_ = audio.createSource(kCountSound, true, 1.0f, {});
    countSound2_ = audio.createSource(kCountSound, true, 1.0f, {});
    for (auto& sound : medalSounds_)
        sound = audio.createSource(kMedalSound, false, 1.0f, {});
    countSound1_->stop();
    countSound2_->stop();
    for (const auto& sound : medalSounds_)
        sound->stop();

    // The root starts invisible and fades in; the end of the fade starts the count-up chain.
    getUIRoot().setOpacity(0.0f);
    addAnimation(vantrel::animation::InterfaceFade<UIRoot>::create(
        &getUIRoot(), 1.0f, 0.5f, makeClassInvocation(this, &EndGameMenuScene::countTimeBonus)));
}

void EndGameMenuScene::deactivate() {
    // The null checks let deactivate run for sources that activate never created.
    for (const auto* sound :
         {&countSound1_, &countSound2_, &medalSounds_[0], &medalSounds_[1], &medalSounds_[2]}) {
        if (*sound != nullptr)
            (*sound)->stop();
    }
    MenuScene::deactivate();
}

void EndGameMenuScene::update(double dt) {
    MenuScene::update(dt);
    // The total reports done only after the last addValue with true, in countGemBonus.
    if (stripe(kTotal).isDone()) {
        countSound1_->stop();
        countSound2_->stop();
    }
}

bool EndGameMenuScene::consumesEvent(const vantrel::input::InputEvent*, Node*) const {
    return false;
}

// The par time comes from a fresh read of the level table. If that read throws, the tally is
// booked with par 0 and the error is rethrown; tally_ then keeps its earlier value.
void EndGameMenuScene::recordLevelResult(const LevelResult& result) {
    std::int32_t parTime = 0;
    try {
        const LevelTableFile levels(*vantrel::engine::Engine::instance().getResourceManager());
        parTime = levels.parTime(result.levelNumber).seconds;
    } catch (const vantrel::engine::ResourceError&) {
        // A table that cannot be read any more ends the game: the win is booked before, without
        // the time bonus that only the table's par time gives.
        bookLevelTally(save_, tallyLevel(result, 0));
        throw;
    }
    tally_ = tallyLevel(result, parTime);
    bookLevelTally(save_, tally_);
}

// Each bar is widened to the full display width and moved left by the centring offset: a bar at x
// 0 with an offset of 160 goes to -160. All nine medals start hidden; showMedal makes them
// visible.
void EndGameMenuScene::stretchToScreen() {
    const float width = static_cast<float>(vantrel::platform::currentDisplayMode.width);
    const float offset = centringOffset().x;
    for (const char* name : {"structure_02_a", "structure_02_b", "structure_02_c", "structure_02_d",
                             "structure_02_e"}) {
        vantrel::ui::StretchedImage& bar = stretchedImage(name);
        bar.setSize(width, bar.getHeight());
        bar.setPosition(bar.getX() - offset, bar.getY());
    }
    for (const char* category : {"time_bonus", "purity_bonus", "particle_loss"}) {
        for (const char* grade : {"bronze", "silver", "gold"}) {
            image(std::string(category) + "_" + grade + "_medal").setOpacity(0.0f);
        }
    }
}

ui_custom::NumberStripe& EndGameMenuScene::stripe(std::string_view name) const {
    return widgetOf<ui_custom::NumberStripe>(name);
}

vantrel::ui::StretchedImage& EndGameMenuScene::stretchedImage(std::string_view name) const {
    return widgetOf<vantrel::ui::StretchedImage>(name);
}

// The first of four chained steps. Each step hands the next one to showMedal, whose timer calls
// it.
void EndGameMenuScene::countTimeBonus() {
    countSound1_->play();
    stripe(kTotal).addValue(tally_.timeBonus, false);
    stripe(kTimeBonus).addValue(tally_.timeBonus, false);
    showMedal(tally_.timeMedal,
              {"time_bonus_bronze_medal", "time_bonus_silver_medal", "time_bonus_gold_medal"},
              makeClassInvocation(this, &EndGameMenuScene::countPurityBonus));
}

void EndGameMenuScene::countPurityBonus() {
    countSound2_->play();
    stripe(kTotal).addValue(tally_.purityBonus, false);
    stripe(kPurityBonus).addValue(tally_.purityBonus, false);
    showMedal(tally_.purityMedal,
              {"purity_bonus_bronze_medal", "purity_bonus_silver_medal", "purity_bonus_gold_medal"},
              makeClassInvocation(this, &EndGameMenuScene::countParticleLossBonus));
}

void EndGameMenuScene::countParticleLossBonus() {
    stripe(kTotal).addValue(tally_.particleLossBonus, false);
    stripe(kParticleBonus).addValue(tally_.particleLossBonus, false);
    showMedal(
        tally_.particleLossMedal,
        {"particle_loss_bronze_medal", "particle_loss_silver_medal", "particle_loss_gold_medal"},
        makeClassInvocation(this, &EndGameMenuScene::countGemBonus));
}

void EndGameMenuScene::countGemBonus() {
    // The total's done flag is raised when this last count ends: the count-up sounds stop then.
    stripe(kTotal).addValue(tally_.gemBonus, true);
    stripe(kGemBonus).addValue(tally_.gemBonus, false);
}

// The timer is queued before the grade test, so the chain goes on even when no medal is earned.
// For a grade, all three medals of the row are shown half a screen to the right of home. The first
// grade of them, bronze first, slide home one after another, each invocation playing that medal's
// sound. With grade 2, bronze then silver slide home and gold stays shifted.
void EndGameMenuScene::showMedal(std::int32_t grade, const MedalRow& row,
                                 std::shared_ptr<vantrel::engine::Invocation> next) {
    if (next != nullptr) {
        // A timer: the root already stands at full opacity.
        addAnimation(
            vantrel::animation::Animation<UIRoot, QuadraticEaseOut,
                                          Node::property_opacity_>::create(&getUIRoot(), 1.0f,
                                                                           kStepTime,
                                                                           std::move(next)));
    }
    if (grade == medal_none)
        return;

    const float shift = static_cast<float>(vantrel::platform::currentDisplayMode.width) * 0.5f;
    const std::pair<std::string_view, void (EndGameMenuScene::*)()> medals[] = {
        {row.bronze, &EndGameMenuScene::playBronzeMedalSound},
        {row.silver, &EndGameMenuScene::playSilverMedalSound},
        {row.gold, &EndGameMenuScene::playGoldMedalSound},
    };
    Builder slide(GroupKind::sequence);
    for (std::int32_t i = 0; i < 3; ++i) {
        Image& medal = image(medals[i].first);
        const vantrel::engine::Point home = medal.getPosition();
        medal.setOpacity(1.0f);
        medal.setPosition(home.x + shift, home.y);
        if (i < grade) {
            slide.animate<Image, QuadraticEaseIn, Node::property_position_>(
                &medal, 0.5f, makeClassInvocation(this, medals[i].second), home);
        }
    }
    addAnimation(slide.build());
}

void EndGameMenuScene::playBronzeMedalSound() {
    medalSounds_[0]->play();
}
void EndGameMenuScene::playSilverMedalSound() {
    medalSounds_[1]->play();
}
void EndGameMenuScene::playGoldMedalSound() {
    medalSounds_[2]->play();
}

// Both buttons fade the page out over half a second before acting.
void EndGameMenuScene::onRetry() {
    fadeOut(0.5f, makeClassInvocation(this, &EndGameMenuScene::startRetry));
}

void EndGameMenuScene::onContinue() {
    fadeOut(0.5f, makeClassInvocation(this, &EndGameMenuScene::goToLevelList));
}

// Hands the current level and the rare settings from the save to the loading page before the state
// change that shows it.
void EndGameMenuScene::startRetry() {
    VANTREL_ASSERT(loadingPage_ && "the page was given no loading page");
    LoadingPageScene& loading = loadingPage_();
    loading.levelNumber = save_.currentLevel;
    loading.rareState = save_.rareState;
    loading.rareColor = save_.rareColor;
    post(kLoadingPage, FSMRequestType::Change);
}

// The main music resumes at the saved music volume.
void EndGameMenuScene::goToLevelList() {
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    audio.playMusic(kMainMusic);
    audio.setMusicVolume(save_.options.musicVolume);
    post(kLevelList, FSMRequestType::Change);
}

}  // namespace tav::scenes
