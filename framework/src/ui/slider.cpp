/*
 * Turns pointer drags on a track into a value from 0 to 1 and draws it. A press records where on
 * the slider the pointer landed and the value at that moment. Moves and the release add the
 * displacement since then, scaled by the track's length or height, and pass the result to
 * setNormalizedValue, which clamps and reports it. setValue sets the value without reporting it,
 * and drawSelf places the knob from the stored value alone.
 */
#include "ui/slider.h"

#include <algorithm>
#include <utility>

#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "ui/event_methods.h"
#include "ui/ui_resources.h"
#include "ui/ui_scene.h"
#include "ui/ui_style.h"

namespace vantrel::ui {

Slider::Slider(const UIStyle& style, UIScene& scene) : UINode(style) {
    trackTexture_ = loadStyleTexture(style, scene);
    knobTexture_ = loadStyleTexture(style, scene, kTexture2);
    // trackHeight_ stays 0 until setVerticalFromTexture, the same call that makes follow divide by
    // it.
    trackLength_ = trackTexture_->imageWidth;

    replaceHandlers(*this, {{input::kPointerBegan, &Slider::onPress},
                            {input::kPointerEnded, &Slider::onRelease},
                            {input::kPointerMoved, &Slider::onDrag}});
}

Slider::~Slider() = default;

// Drawn whatever the area, with no culling.
bool Slider::isVisible(const math::Rect&) const {
    return true;
}

engine::Node* Slider::hitTest(const engine::Point& point, float) {
    const engine::Point position = getWorldPosition();
    const bool inside = point.x >= position.x && point.x <= position.x + trackLength_ &&
                        point.y >= position.y && point.y <= position.y + trackTexture_->imageHeight;
    return inside ? this : nullptr;
}

void Slider::setVerticalFromTexture() {
    vertical_ = true;
    trackLength_ = trackTexture_->imageWidth;
    trackHeight_ = trackTexture_->imageHeight;
}

void Slider::setNormalizedValue(float value) {
    normalizedValue_ = std::clamp(value, 0.0f, 1.0f);
    if (onValueChanged_) {
        // Held, in case the callback replaces itself.
        const ValueCallback callback = onValueChanged_;
        // The callback receives the clamped value, and it is called even when that value did not
        // change.
        callback->invoke(normalizedValue_);
    }
}

void Slider::setValue(float value) {
    // With the range 0 to 100, a value of 40 gives 0.4, and 150 clamps to 100 and gives 1.
    normalizedValue_ = std::clamp(value, minimum_, maximum_) / (maximum_ - minimum_);
}

void Slider::setOnValueChanged(ValueCallback callback) {
    onValueChanged_ = std::move(callback);
}

void Slider::onPress(input::InputEvent* event) {
    const engine::Point position = getWorldPosition();
    if (vertical_) {
        grabOffsetY_ = event->y - position.y;
    } else {
        grabOffset_ = event->x - position.x;
    }
    valueAtPress_ = normalizedValue_;
    dragging_ = true;
}

void Slider::onDrag(input::InputEvent* event) {
    if (dragging_) {
        follow(*event);
    }
}

void Slider::onRelease(input::InputEvent* event) {
    if (dragging_) {
        follow(*event);
        dragging_ = false;
    }
}

void Slider::follow(const input::InputEvent& event) {
    const engine::Point position = getWorldPosition();
    if (vertical_) {
        // A track 200 long, pressed 50 from its start at value 0.25, with the pointer now 150 from
        // the start: 0.25 + (150 - 50) / 200 gives 0.75.
        setNormalizedValue(valueAtPress_ + (event.y - grabOffsetY_ - position.y) / trackHeight_);
    } else {
        setNormalizedValue(valueAtPress_ + (event.x - grabOffset_ - position.x) / trackLength_);
    }
}

void Slider::drawSelf() {
    graphics::Renderer& renderer = graphics::Renderer::instance();
    const float trackWidth = trackTexture_->imageWidth;
    const float trackHeight = trackTexture_->imageHeight;
    const math::Rect track{0.0f, 0.0f, trackWidth, trackHeight};
    renderer.drawTextureAlpha(opacity_, matrix_, trackTexture_, track, track);

    const float knobWidth = knobTexture_->imageWidth;
    const float knobHeight = knobTexture_->imageHeight;
    // Horizontal: the knob's edges meet the track's ends at 0 and 1, centred across the track.
    // Vertical: the same along the height, its left edge on the track's.
    const float x = vertical_ ? 0.0f : normalizedValue_ * (trackLength_ - knobWidth);
    // A 200-long track with a 20-long knob at value 0.5 puts the knob's left edge at 90, leaving
    // 90 on each side.
    const float y = vertical_ ? normalizedValue_ * (trackHeight_ - knobHeight)
                              : (trackHeight - knobHeight) * 0.5f;
    renderer.drawTextureAlpha(opacity_, matrix_, knobTexture_, {0.0f, 0.0f, knobWidth, knobHeight},
                              {x, y, knobWidth, knobHeight});
}

}  // namespace vantrel::ui
