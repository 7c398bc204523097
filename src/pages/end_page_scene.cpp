/*
 * Runs the closing page. On entry it pauses the main music, fades the page in over 0.5 s, binds
 * the continue button and starts the page's own looping music. Each frame the music follows the
 * root's opacity. The continue button fades the page out over 0.5 s and then asks for a change to
 * the end-of-level tally.
 */
#include "pages/end_page_scene.h"

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "pages/page_music.h"
#include "ui/button.h"

namespace tav::scenes {

using vantrel::engine::makeClassInvocation;

EndPageScene::EndPageScene(std::string interfaceFile, FrontEnd& frontEnd)
    : MenuScene(std::move(interfaceFile), frontEnd),
      continue_("continue_button", {{"cog_1", 360.0f}, {"cog_2", -360.0f}, {"cog_3", 360.0f}}) {}

void EndPageScene::activate() {
    pauseMainMusic();
    MenuScene::activate();
    fadeIn(0.5f);
    bindButton(continue_, this, &EndPageScene::onContinue).setHoverSoundEnabled(true);
    centerCogs({"cog_1", "cog_2", "cog_3"});
    music_ = vantrel::audio::AudioSystem::instance().createSource(kPageMusic, true, 1.0f, {});
    music_->play();
}

void EndPageScene::deactivate() {
    // Guards the case where activate never created the music before the page is left.
    if (music_ != nullptr) {
        music_->stop();
    }
    MenuScene::deactivate();
}

void EndPageScene::update(double dt) {
    MenuScene::update(dt);
    followOpacity(*music_, getUIRoot());
}

void EndPageScene::onContinue() {
    // The state change waits for the fade: goToTally runs as the fade's completion, so the tally
    // is not requested while the page is still visible.
    fadeOut(0.5f, makeClassInvocation(this, &EndPageScene::goToTally));
}

void EndPageScene::goToTally() {
    post("menu_group::end_game_menu", vantrel::fsm::FSMRequestType::Change);
}

}  // namespace tav::scenes
