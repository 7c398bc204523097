/*
 * Estimates a drag's vertical speed: start resets it, sample blends each new pointer speed into
 * it, take returns it and resets.
 */
#include "ui/drag_velocity.h"

#include <utility>

namespace vantrel::ui {

void DragVelocity::start(float y, double time) {
    velocity_ = 0.0f;
    lastY_ = y;
    lastTime_ = time;
}

void DragVelocity::sample(float y, double time) {
    const double elapsed = time - lastTime_;
    if (!(elapsed > 0.0)) {
        return;
    }
    // Example: y going from 100 to 90 in 0.01 s gives 1000, so an estimate of 0 becomes 900.
    const auto speed = static_cast<float>(-(y - lastY_) / elapsed);
    velocity_ = 0.9f * speed + 0.1f * velocity_;
    lastY_ = y;
    lastTime_ = time;
}

float DragVelocity::take() {
    return std::exchange(velocity_, 0.0f);
}

}  // namespace vantrel::ui
