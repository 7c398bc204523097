/*
 * Builds the credits page on activate. The "container" image supplies the frame, and the "credits"
 * image is moved into a scroll window built to that frame. The page's own music starts at volume
 * 0, and each update makes it follow the UI root's opacity while fadeIn runs. A tap or press fades
 * the page out, after which creditsDone stops that music, restores the main music and changes to
 * the main menu.
 */
#include "pages/credits_scene.h"

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "fonts/font_manager.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "pages/page_music.h"
#include "ui/image.h"
#include "ui/scroll_container.h"
#include "ui/ui_root.h"

namespace tav::scenes {

using vantrel::engine::makeClassInvocation;

void CreditsScene::activate() {
    MenuScene::activate();
    // The frame is hidden; only its size, position and z are used, for the scroll window.
    auto& frame = widgetOf<vantrel::ui::StretchedImage>("container");
    frame.setOpacity(0.0f);
    vantrel::ui::Image& credits = image("credits");
    auto window = std::make_unique<vantrel::ui::ScrollContainer>(
        vantrel::math::Rect{0.0f, 0.0f, frame.getWidth(), frame.getHeight()},
        vantrel::math::Size{credits.getTexture()->imageWidth, credits.getTexture()->imageHeight}, 3,
        30.0f, 0xFFFFFFFFu, *this,
        vantrel::graphics::FontManager::instance().getFont("Times New Roman", false, false));
    credits.removeFromParent();
    // Once reparented into the window, the image's position becomes relative to the frame: credits
    // at (120, 300) in a frame at (100, 50) end at (20, 250).
    credits.setPosition(credits.getX() - frame.getX(), credits.getY() - frame.getY());
    window->addChild(&credits);
    window->setPosition(frame.getX(), frame.getY());
    window->setZ(frame.getZ());
    // The player cannot drag the credits; they roll by themselves.
    window->verticalDrag = false;
    // The UI root takes ownership of the window; window_ only points at it.
    window_ = getUIRoot().addChild(std::move(window));

    pauseMainMusic();
    music_ = vantrel::audio::AudioSystem::instance().createSource(kPageMusic, true, 0.0f, {});
    music_->play();
    fadeIn(2.0f);
}

void CreditsScene::update(double dt) {
    MenuScene::update(dt);
    followOpacity(*music_, getUIRoot());
}

void CreditsScene::handleInputEvent(vantrel::input::InputEvent* event) {
    MenuScene::handleInputEvent(event);
    // The base class sees the event first; the check for a tap or press comes after.
    if (event->type == vantrel::input::kTap || event->type == vantrel::input::kPointerBegan) {
        leaveCredits();
    }
}

bool CreditsScene::consumesEvent(const vantrel::input::InputEvent*, vantrel::engine::Node*) const {
    return false;
}

void CreditsScene::leaveCredits() {
    fadeOut(1.0f, makeClassInvocation(this, &CreditsScene::creditsDone));
}

// Runs when the fade-out ends.
void CreditsScene::creditsDone() {
    music_->stop();
    vantrel::audio::AudioSystem::instance().playMusic(kMainMusic);
    post("menu_group::main_menu", vantrel::fsm::FSMRequestType::Change);
}

}  // namespace tav::scenes
