/*
 * Flashes an image using a running clock and a pulse value. restartPulse sets when a pulse starts,
 * update turns the time elapsed since then into a brightness, and drawSelf applies that brightness
 * through a shared filter pushed around the image.
 */
#include "ui_custom/blinking_icon.h"

#include <algorithm>

#include "graphics/filter_registry.h"
#include "graphics/filters.h"
#include "graphics/renderer.h"

namespace tav::ui_custom {

BlinkingIcon::BlinkingIcon(std::shared_ptr<vantrel::graphics::Texture> texture)
    : Image(std::move(texture)),
      filter_(std::dynamic_pointer_cast<vantrel::graphics::BrightnessFilter>(
          vantrel::graphics::FilterManager::getFilter("brightness"))) {}

void BlinkingIcon::restartPulse() {
    finished_ = false;
    // The start is backdated so the pulse resumes from its current value: at pulse 1.25 the start
    // is the clock minus 0.0625 s, which gives t = 0.25 and pulse 1.25 again.
    pulseStart_ = clock_ - (pulse_ - 1.0f) * 0.25f;
}

void BlinkingIcon::update(float dt) {
    // The clock advances even while the icon is at rest, so a later restart measures from the
    // present time.
    clock_ += dt;
    if (finished_) {
        return;
    }
    float t = (clock_ - pulseStart_) * 4.0f;
    if (t >= 1.0f) {
        finished_ = true;
        pulse_ = 1.0f;
        return;
    }
    if (t > 0.5f) {
        // Past the midpoint the pulse falls again: t = 0.75 becomes 0.25, which gives 1.25.
        t = 1.0f - t;
    }
    pulse_ = 1.0f + t;
}

void BlinkingIcon::drawSelf() {
    const bool filtered = filter_ != nullptr && getOpacity() == 1.0f;
    vantrel::graphics::Renderer& renderer = vantrel::graphics::Renderer::instance();
    if (filtered) {
        // The filter is shared through the registry, so its brightness is set on every draw before
        // it is pushed.
        filter_->brightness = std::min(pulse_, 2.0f);
        renderer.pushFilter(filter_);
    }
    Image::drawSelf();
    if (filtered) {
        renderer.popFilter();
    }
}

}  // namespace tav::ui_custom
