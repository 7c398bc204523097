/*
 * Turns a stock icon into a drag source. The constructor swaps the button's pointer handlers for
 * the icon's own. Those handlers track the pointer and the press, drawSelf shows a faint copy
 * under the pointer while the press lasts, and a release past the icon's right edge asks take_ for
 * an apparatus.
 */
#include "interface/alembic_icon.h"

#include "engine/runtime/class_invocation.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "ui/ui_scene.h"

using vantrel::input::InputEvent;

AlembicIcon::AlembicIcon(std::string typeName, std::shared_ptr<vantrel::graphics::Texture> texture)
    : Button(0.0f, 0.0f, std::move(texture)), typeName_(std::move(typeName)) {
    using Method = void (AlembicIcon::*)(InputEvent*);
    const std::pair<vantrel::input::InputEventType, Method> handlers[] = {
        {vantrel::input::kPointerBegan, &AlembicIcon::onPointerBegan},
        {vantrel::input::kPointerMoved, &AlembicIcon::onPointerMoved},
        {vantrel::input::kPointerEnded, &AlembicIcon::onPointerEnded},
    };
    for (const auto& [type, method] : handlers) {
        // The old handler is removed before the icon's method fills the slot, so these three
        // events go to the icon.
        removeHandler(type);
        findHandler(type) =
            vantrel::engine::makeClassInvocation<AlembicIcon, InputEvent*>(this, method, nullptr);
    }
    // Any other event ends the press.
    setDefaultHandler(vantrel::engine::makeClassInvocation<AlembicIcon, InputEvent*>(
        this, &AlembicIcon::onOtherEvent, nullptr));
}

void AlembicIcon::onPointerBegan(InputEvent* event) {
    if (isEnabled()) {
        setPressed(true);
    }
    // The pointer is tracked even on a disabled icon, but without a press nothing is drawn or
    // handed out.
    pointerX_ = event->x;
    pointerY_ = event->y;
}

void AlembicIcon::onPointerMoved(InputEvent* event) {
    pointerX_ = event->x;
    pointerY_ = event->y;
}

void AlembicIcon::onPointerEnded(InputEvent* event) {
    const bool wasPressed = isPressed();
    setPressed(false);
    // Pointer capture is released only when this icon holds it.
    if (ui_->getCapturedWidget() == this) {
        ui_->clearCapturedWidget();
    }
    // The icon's left edge (world position less anchor) plus the texture width: position 100,
    // anchor 20 and width 64 give 144.
    const float rightEdge =
        getWorldPosition().x - getAnchorX() + (getTexture() ? getTexture()->imageWidth : 0.0f);
    // Both tests are needed: a release over the icon itself is a quick click, and a release
    // without a press (disabled or cancelled) hands nothing out.
    if (wasPressed && event->x > rightEdge) {
        take_(typeName_, {event->x, event->y});
    }
}

void AlembicIcon::onOtherEvent(InputEvent*) {
    setPressed(false);
}

void AlembicIcon::drawSelf() {
    Button::drawSelf();
    const std::shared_ptr<vantrel::graphics::Texture>& texture = getTexture();
    // The copy follows the pointer only while pressed.
    if (!isPressed() || !texture) {
        return;
    }
    const float w = texture->imageWidth;
    const float h = texture->imageHeight;
    const vantrel::engine::Point world = getWorldPosition();
    vantrel::graphics::Renderer::instance().drawTextureAlpha(
        0.5f, matrix_, texture, {0.0f, 0.0f, w, h},
        {pointerX_ - world.x - w * 0.5f, pointerY_ - world.y - h * 0.5f, w, h});
}
