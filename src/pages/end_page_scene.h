#pragma once

#include <memory>

#include "pages/menu_scene.h"

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace tav::scenes {

// The closing page after the last level: its own looping music, whose volume follows the
// page's opacity, and one button on to the end-of-level tally.
class EndPageScene final : public MenuScene {
  public:
    EndPageScene(std::string interfaceFile, FrontEnd& frontEnd);

    void activate() override;
    void deactivate() override;
    void update(double dt) override;

    const std::shared_ptr<vantrel::audio::AudioSource>& music() const { return music_; }

  private:
    void onContinue();
    void goToTally();

    ButtonHover continue_;
    std::shared_ptr<vantrel::audio::AudioSource> music_;
};

}  // namespace tav::scenes
