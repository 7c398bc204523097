/*
 * Builds the pause page over a running level: three buttons and an effects-volume slider whose
 * bar, cogs and slider position come from effectsGaugeFor. Resume and restart fade the page out,
 * then save the volumes and pop the page. The main-menu button fades a full-screen darkening in,
 * then saves and leaves the game group for the background page and the level list. Resume saves
 * only the effects volume, and the other two ways out also save the music volume.
 */
#include "pages/pause_menu_scene.h"

#include <utility>

#include "animations/animation.h"
#include "animations/eases.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "interface/in_game_ui.h"
#include "pages/effects_gauge.h"
#include "pages/game_control.h"
#include "pages/widget_regrouping.h"
#include "profile/save_game.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/slider.h"

namespace tav::scenes {

using vantrel::engine::makeClassInvocation;
using vantrel::fsm::FSMRequestType;
using vantrel::ui::Image;

namespace {

constexpr const char* kLevelList = "menu_group::select_level_menu";
constexpr float kDarkeningZ = 999.0f;
constexpr float kLevelBarDrop = 9.0f;

using DarkeningFade =
    vantrel::animation::Animation<vantrel::ui::StretchedImage, vantrel::animation::LinearEase,
                                  vantrel::engine::Node::property_opacity_>;

}  // namespace

PauseMenuScene::PauseMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save,
                               GameControl& game)
    : MenuScene(std::move(interfaceFile), frontEnd),
      save_(save),
      game_(game),
      restart_("restart_bt", {}),
      mainMenu_("main_menu_bt", {{"cog_03", 360.0f}}),
      resume_("resume_bt", {{"cog_01", 360.0f}, {"cog_02", 360.0f}}) {}

void PauseMenuScene::activate() {
    MenuScene::activate();
    // The previous build's darkening went with its widgets, so the pointer is reset until
    // onMainMenu makes a new one.
    darkening_ = nullptr;
    bindButton(restart_, this, &PauseMenuScene::onRestart);
    bindButton(mainMenu_, this, &PauseMenuScene::onMainMenu).setHoverSoundEnabled(true);
    bindButton(resume_, this, &PauseMenuScene::onResume).setHoverSoundEnabled(true);
    centerCogs({"cog_01", "cog_02", "cog_03"});
    effectsCogs_ = {&image("cog_04"), &image("cog_06"), &image("cog_07")};
    for (Image* cog : effectsCogs_) {
        cog->centerAnchor();
    }

    auto& slider = widgetOf<vantrel::ui::Slider>("effects_volume_slider");
    slider.setOnValueChanged(makeClassInvocation<PauseMenuScene, float>(
        this, &PauseMenuScene::onEffectsVolumeChanged, 0.0f));
    effectsLevelBar_ = &addSliderLevelBar(slider, kLevelBarDrop);
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    const float volume = audio.getEffectsVolume();
    // The slider is placed from the gauge, then the handler is called directly so the bar, cogs
    // and audio volume match it.
    slider.setValue(effectsGaugeFor(volume).sliderValue);
    onEffectsVolumeChanged(volume);
    image("slider_level").setOpacity(0.0f);

    coverScreenWith(image("bg"));
    for (auto& sound : cogSliderSounds_) {
        sound = audio.createSource("audio/sfx/ui/cog_slider.wav", false, 1.0f, {0.0f, 0.0f});
    }
    fadeIn(kFadeTime);
    // The level's camera moved the listener; the page's sounds stand at the origin.
    audio.setListenerPosition({0.0f, 0.0f});
}

void PauseMenuScene::onEffectsVolumeChanged(float position) {
    playFirstIdle(cogSliderSounds_);
    // The gauge gives both the bar's scale and the cog angle, and the middle cog turns the
    // opposite way.
    const EffectsGauge gauge = effectsGaugeFor(position);
    effectsLevelBar_->setTextureScale(gauge.barScale, 1.0f);
    vantrel::audio::AudioSystem::instance().setEffectsVolume(position);
    turnTo(*effectsCogs_[0], gauge.cogAngle);
    turnTo(*effectsCogs_[1], -gauge.cogAngle);
    turnTo(*effectsCogs_[2], gauge.cogAngle);
}

void PauseMenuScene::onResume() {
    fadeOut(kFadeTime, makeClassInvocation(this, &PauseMenuScene::resumeLevel));
}

void PauseMenuScene::onRestart() {
    fadeOut(kFadeTime, makeClassInvocation(this, &PauseMenuScene::restartLevel));
}

void PauseMenuScene::onMainMenu() {
    // Over the whole screen, whatever its size: the page only fills the design's area.
    darkening_ = &coverScreenWith(image("bg"));
    reorder(*darkening_, kDarkeningZ);
    darkening_->setOpacity(0.0f);
    // The darkening's opacity goes from 0 to 1 over kFadeTime, and returnToLevelList runs when it
    // ends.
    addAnimation(
        DarkeningFade::create(darkening_, 1.0f, kFadeTime,
                              makeClassInvocation(this, &PauseMenuScene::returnToLevelList)));
}

void PauseMenuScene::saveVolumes(bool withMusic) {
    const vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    if (withMusic) {
        save_.options.musicVolume = audio.getMusicVolume();
    }
    // The save is written on every call, whether or not the music volume was included.
    save_.options.effectsVolume = audio.getEffectsVolume();
    save_.write();
}

void PauseMenuScene::resumeLevel() {
    saveVolumes(false);
    // The in-level interface paused its clock and the level's sounds when it asked for the page.
    game_.resumeInterface();
    postPop();
}

void PauseMenuScene::restartLevel() {
    saveVolumes(true);
    postPop();
    // The pop is carried out at the end of the frame: the level is at its start by then.
    game_.restartLevel();
}

void PauseMenuScene::returnToLevelList() {
    saveVolumes(true);
    // Posted in this order: leave the game group, go to the background page, then push the level
    // list over it.
    frontEnd().requests.postPopRequest(FSMRequestType::LeaveGroup);
    post("menu_group::background_page", FSMRequestType::GoTo);
    post(kLevelList, FSMRequestType::Push);
}

}  // namespace tav::scenes
