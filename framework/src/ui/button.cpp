/*
 * Runs the button's input, hover and drawing. Four pointer handlers, registered at construction,
 * set and clear pressed_ as presses, drags and releases arrive; a release that finds it set runs
 * the click callback. hitTest sets hovered_ and starts or stops the shared hover sound. drawSelf
 * reads enabled_, pressed_ and hovered_ to choose a filter and a texture.
 */
#include "ui/button.h"

#include "audio/audio_source.h"
#include "graphics/filter_registry.h"
#include "graphics/filters.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "logging/assertion.h"
#include "ui/event_methods.h"
#include "ui/ui_resources.h"
#include "ui/ui_scene.h"
#include "ui/ui_style.h"

namespace vantrel::ui {
namespace {

// The pressed button's darkening: brightness 0.8 takes 0.2 off every colour channel.
constexpr float pressedBrightness = 0.8f;

// The registry's brightness filter, asserted to be a BrightnessFilter; each button keeps a pointer
// to it for its pressed look.
std::shared_ptr<graphics::BrightnessFilter> brightnessFilter() {
    auto filter = std::dynamic_pointer_cast<graphics::BrightnessFilter>(
        graphics::FilterManager::getFilter("brightness"));
    VANTREL_ASSERT(filter != nullptr);
    return filter;
}

}  // namespace

std::shared_ptr<audio::AudioSource> Button::clickSound;
std::shared_ptr<audio::AudioSource> Button::hoverSound;

Button::Button(const UIStyle& style, UIScene& scene)
    : UINode(style), texture_(loadStyleTexture(style, scene)), pressedFilter_(brightnessFilter()) {
    registerHandlers();
    color_ = 0xFFFFFFFFu;
}

Button::Button(float x, float y, std::shared_ptr<graphics::Texture> texture)
    : texture_(std::move(texture)), pressedFilter_(brightnessFilter()) {
    setPosition(x, y);
    registerHandlers();
    color_ = 0xFFFFFFFFu;
}

Button::~Button() {
    // The hover sound is shared, so it is stopped only when this button was hovered with its sound
    // enabled and the sound is still playing.
    if (hovered_ && hoverSoundEnabled_ && isHoverSoundPlaying()) {
        hoverSound->stop();
    }
}

void Button::registerHandlers() {
    replaceHandlers(*this, {{input::kPointerBegan, &Button::onPress},
                            {input::kPointerEnded, &Button::onRelease},
                            {input::kTap, &Button::onTap},
                            {input::kPointerMoved, &Button::onDrag}});
}

bool Button::isVisible(const math::Rect&) const {
    return true;
}

bool Button::contains(const engine::Point& point) const {
    if (!texture_) {
        return false;
    }
    const engine::Point position = getWorldPosition();
    // World position (100, 50) with anchor (10, 5) and a 64 x 32 texture gives x 90..154 and y
    // 45..77, edges included.
    const float left = position.x - anchorX_;
    const float top = position.y - anchorY_;
    return point.x >= left && point.x <= left + texture_->imageWidth && point.y >= top &&
           point.y <= top + texture_->imageHeight;
}

bool Button::isHoverSoundPlaying() const {
    return hoverSound && hoverSound->getState() == audio::AudioSourceState::playing;
}

engine::Node* Button::hitTest(const engine::Point& point, float) {
    // A disabled button is passed over before any change to its hover state.
    if (!enabled_) {
        return nullptr;
    }
    if (contains(point)) {
        // Entering fires only on the change from not hovered, so repeated hits inside the
        // rectangle run the callback and start the sound once.
        if (!hovered_) {
            if (onHoverEnter_) {
                onHoverEnter_->invoke();
            }
            if (hoverSound && hoverSoundEnabled_ && !isHoverSoundPlaying()) {
                hoverSound->play();
            }
            hovered_ = true;
        }
        return this;
    }
    // A miss after a hit is the leave: the callback runs and the shared sound stops if it is
    // playing.
    if (hovered_) {
        if (onHoverLeave_) {
            onHoverLeave_->invoke();
        }
        if (hoverSoundEnabled_ && isHoverSoundPlaying()) {
            hoverSound->stop();
        }
        hovered_ = false;
    }
    return nullptr;
}

void Button::onPress(input::InputEvent*) {
    if (enabled_) {
        pressed_ = true;
    }
}

void Button::onDrag(input::InputEvent* event) {
    if (enabled_) {
        // The event's own position is tested, so the armed state follows the pointer through the
        // whole drag.
        pressed_ = contains({event->x, event->y});
    }
}

void Button::onRelease(input::InputEvent*) {
    if (!enabled_) {
        return;
    }
    // The click sound plays on any release of an enabled button, armed or not.
    if (clickSoundEnabled_ && clickSound) {
        clickSound->play();
    }
    const bool wasPressed = pressed_;
    // Cleared before the callback, so the callback sees the button released and a nested release
    // finds it unarmed.
    pressed_ = false;
    if (wasPressed && onClick_) {
        // Held, in case the click replaces the callback.
        const std::shared_ptr<engine::Invocation> callback = onClick_;
        callback->invoke();
    }
}

void Button::onTap(input::InputEvent* event) {
    // A disabled button ignores pointer input, taps included.
    if (!enabled_) {
        return;
    }
    // A tap arms and releases at once, so it takes the click's path with its sound and callback.
    pressed_ = true;
    onRelease(event);
}

void Button::drawSelf() {
    graphics::Renderer& renderer = graphics::Renderer::instance();
    bool filtered = true;
    // Disabled wins over pressed: a disabled button draws grey even while pressed_ is still set.
    if (!enabled_) {
        renderer.pushFilter(graphics::FilterManager::getFilter("grayscale"));
    } else if (pressed_) {
        pressedFilter_->brightness = pressedBrightness;
        renderer.pushFilter(pressedFilter_);
    } else {
        filtered = false;
    }
    const std::shared_ptr<graphics::Texture>& shown =
        hovered_ && secondTexture_ ? secondTexture_ : texture_;
    if (shown) {
        // Source and destination are the same whole-image rectangle, so the image is drawn at its
        // natural size under matrix_.
        const math::Rect rect{0.0f, 0.0f, shown->imageWidth, shown->imageHeight};
        renderer.drawTexture(matrix_, colorWithOpacity(), shown, rect, rect);
    }
    if (filtered) {
        renderer.popFilter();
    }
}

void Button::setOnClick(std::shared_ptr<engine::Invocation> callback) {
    onClick_ = std::move(callback);
}

void Button::setOnHoverEnter(std::shared_ptr<engine::Invocation> callback) {
    onHoverEnter_ = std::move(callback);
}

void Button::setOnHoverLeave(std::shared_ptr<engine::Invocation> callback) {
    onHoverLeave_ = std::move(callback);
}

void Button::setSecondTexture(std::shared_ptr<graphics::Texture> texture) {
    secondTexture_ = std::move(texture);
}

}  // namespace vantrel::ui
