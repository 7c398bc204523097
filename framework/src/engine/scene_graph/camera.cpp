/*
 * Carries out the camera's zoom limits, bounds clamping and drag inertia. The setters clamp the
 * zoom first, then the position. setBounds only raises the zoom floor and leaves clamping to the
 * next move or update. update() either measures the drag velocity from the last frame's movement
 * or glides on it, then clamps and zeroes the velocity on any axis that hit a bound.
 */
#include "engine/scene_graph/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/linux/display_mode.h"

namespace vantrel::engine {

namespace {

// Below this speed, in world units per second, a glide stops.
constexpr float kRestingSpeed = 0.001f;
// Fraction of the speed a glide loses per second.
constexpr float kGlideDecay = 4.0f;

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace

Camera::Camera(const math::Rect& view)
    : x_(view.width / 2.0f),
      y_(-view.height / 2.0f),
      viewWidth_(view.width),
      viewHeight_(view.height) {
    const platform::DisplayMode& screen = platform::currentDisplayMode;
    // Example: a 1024 x 768 view on a 1920 x 1080 screen gives 120 * max(0.533, 0.711), about
    // 85.3.
    scale_ = 120.0f * std::max(viewWidth_ / screen.width, viewHeight_ / screen.height);
}

void Camera::setZoom(float zoom) {
    zoom_ = zoom;
    if (zoom_ < minimumZoom_) {
        zoom_ = minimumZoom_;
    } else if (zoom_ > maximumZoom_) {
        zoom_ = maximumZoom_;
    }
    clampToBounds();
}

void Camera::setPosition(float x, float y) {
    previousX_ = x_;
    previousY_ = y_;
    x_ = x;
    y_ = y;
    clampToBounds();
}

void Camera::setBounds(const math::Rect& bounds) {
    bounds_ = bounds;
    // Example: a view of 800 x 600 at minimum zoom 0.05 needs bounds 16000 wide, so bounds of 1000
    // x 400 set the floor to max(1.5, 0.8) = 1.5, the zoom at which the view fits.
    if (bounds_.width >= viewWidth_ / minimumZoom_ &&
        bounds_.height >= viewHeight_ / minimumZoom_) {
        return;
    }
    minimumZoom_ = std::max(viewHeight_ / bounds_.height, viewWidth_ / bounds_.width);
    if (minimumZoom_ < 0.5f) {
        minimumZoom_ = 0.5f;
    }
    // Keeps the range non-empty; a current zoom below the new floor stays until setZoom runs.
    if (minimumZoom_ > maximumZoom_) {
        maximumZoom_ = minimumZoom_;
    }
}

void Camera::update(float dt) {
    if (dragging_) {
        // Blends 10% of the old velocity with 90% of this frame's speed: moving 6 units in 0.1 s
        // from rest gives 54 units per second.
        velocityX_ = velocityX_ * 0.1f + (x_ - previousX_) * (0.9f / dt);
        velocityY_ = velocityY_ * 0.1f + (y_ - previousY_) * (0.9f / dt);
        previousX_ = x_;
        previousY_ = y_;
        return;
    }
    previousX_ = x_;
    previousY_ = y_;
    if (length(velocityX_, velocityY_) > kRestingSpeed) {
        x_ += velocityX_ * dt;
        y_ += velocityY_ * dt;
        // Each frame keeps 1 - 4 * dt of the speed, which is 0.8 at dt = 0.05, and the speed snaps
        // to rest below kRestingSpeed.
        velocityX_ += velocityX_ * -kGlideDecay * dt;
        velocityY_ += velocityY_ * -kGlideDecay * dt;
        if (length(velocityX_, velocityY_) <= kRestingSpeed) {
            velocityX_ = 0.0f;
            velocityY_ = 0.0f;
        }
    }
    // Zeroing only the clamped axis lets a glide slide along an edge instead of pressing into it.
    const ClampedAxes clamped = clampToBounds();
    if (clamped.x) {
        velocityX_ = 0.0f;
    }
    if (clamped.y) {
        velocityY_ = 0.0f;
    }
}

void Camera::beginDrag() {
    dragging_ = true;
    velocityX_ = 0.0f;
    velocityY_ = 0.0f;
}

void Camera::endDrag() {
    dragging_ = false;
}

Point Camera::worldToView(const Point& world) const {
    return {(world.x - x_) * zoom_, (world.y - y_) * zoom_};
}

Point Camera::viewToWorld(const Point& view) const {
    return {x_ + view.x / zoom_, y_ + view.y / zoom_};
}

void Camera::getMatrix(float out[16]) const {
    std::fill(out, out + 16, 0.0f);
    out[0] = zoom_;
    out[5] = zoom_;
    out[10] = 1.0f;
    // The translation is -position * zoom, so the matrix maps a world point the same way
    // worldToView does.
    out[12] = -x_ * zoom_;
    out[13] = -y_ * zoom_;
    out[15] = 1.0f;
}

void Camera::setVelocity(float x, float y) {
    velocityX_ = x;
    velocityY_ = y;
}

void Camera::setViewSize(float width, float height) {
    viewWidth_ = width;
    viewHeight_ = height;
}

// When the view is larger than the bounds, the right and top edges win.
Camera::ClampedAxes Camera::clampToBounds() {
    // Half the view in world units: an 800-wide view at zoom 2 spans 200 on each side of x_.
    const float halfWidth = viewWidth_ * (0.5f / zoom_);
    const float halfHeight = viewHeight_ * (0.5f / zoom_);
    ClampedAxes clamped;
    if (x_ - halfWidth < bounds_.x) {
        x_ = bounds_.x + halfWidth;
        clamped.x = true;
    }
    if (x_ + halfWidth > bounds_.x + bounds_.width) {
        x_ = bounds_.x + bounds_.width - halfWidth;
        clamped.x = true;
    }
    if (y_ - halfHeight < bounds_.y - bounds_.height) {
        y_ = bounds_.y - bounds_.height + halfHeight;
        clamped.y = true;
    }
    if (y_ + halfHeight > bounds_.y) {
        y_ = bounds_.y - halfHeight;
        clamped.y = true;
    }
    return clamped;
}

}  // namespace vantrel::engine
