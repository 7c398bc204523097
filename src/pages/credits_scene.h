#pragma once

#include <memory>

#include "pages/menu_scene.h"

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace vantrel::ui {
class ScrollContainer;
}  // namespace vantrel::ui

namespace tav::scenes {

// The credits roll up through a window of the page to a music of their own, whose volume follows
// the page's opacity, until the player presses anywhere; then page and music fade out together
// and the main menu returns with the main music.
class CreditsScene final : public MenuScene {
  public:
    using MenuScene::MenuScene;

    void activate() override;
    void update(double dt) override;
    // A press or a tap leaves; every event goes on to the pages beneath.
    void handleInputEvent(vantrel::input::InputEvent* event) override;
    bool consumesEvent(const vantrel::input::InputEvent* event,
                       vantrel::engine::Node* capturedWidget) const override;

    const std::shared_ptr<vantrel::audio::AudioSource>& music() const { return music_; }
    vantrel::ui::ScrollContainer* window() const { return window_; }

  private:
    void leaveCredits();
    void creditsDone();

    std::shared_ptr<vantrel::audio::AudioSource> music_;
    vantrel::ui::ScrollContainer* window_ = nullptr;
};

}  // namespace tav::scenes
