#pragma once

#include <memory>

#include "ui/image.h"

namespace vantrel::graphics {
class BrightnessFilter;
}  // namespace vantrel::graphics

namespace tav::ui_custom {

// An image that flashes brighter for a quarter of a second when asked: the level's waste display,
// which pulses each time a watched particle is lost. At rest until the first restart.
class BlinkingIcon final : public vantrel::ui::Image {
  public:
    explicit BlinkingIcon(std::shared_ptr<vantrel::graphics::Texture> texture);

    // Rises from the brightness reached, so a pulse never jumps.
    void restartPulse();
    // Advances the icon's clock and the running pulse: up to 1.5 at 0.125 s, back to 1.0 at
    // 0.25 s.
    void update(float dt);

    // Through the brightness filter while fully opaque, plainly while fading.
    void drawSelf() override;

    float pulse() const { return pulse_; }
    bool isFinished() const { return finished_; }

  private:
    float pulse_ = 1.0f;
    std::shared_ptr<vantrel::graphics::BrightnessFilter> filter_;
    bool finished_ = true;
    float pulseStart_ = 0.0f;
    float clock_ = 0.0f;
};

}  // namespace tav::ui_custom
