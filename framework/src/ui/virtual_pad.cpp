/*
 * Builds an on-screen gamepad that writes into an input::PadState. VirtualPad owns fixed arrays of
 * analog sticks and buttons and adds them as its children. It routes companion events: a began
 * event goes to the child under the point, and later ones go to whichever control holds that
 * pointer id. VirtualPadButton keeps its pointer id while held and records its state into the
 * pad's buttons each time it is drawn; AnalogPadButton instead turns the touch position into a
 * pair of axes. Ordinary pointer and tap handlers are removed, so only companion events drive the
 * pad.
 */
#include "ui/virtual_pad.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/class_invocation.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "input/input_manager.h"
#include "logging/assertion.h"

namespace vantrel::ui {
namespace {

// Drops any handler of that type, then puts a call of the member method on this widget in its
// slot.
template <class Widget>
void replaceHandler(Widget& widget, input::InputEventType type,
                    void (Widget::*method)(input::InputEvent*)) {
    widget.removeHandler(type);
    widget.findHandler(type) =
        engine::makeClassInvocation<Widget, input::InputEvent*>(&widget, method, nullptr);
}

// Source rectangle over the whole image, in image pixels.
math::Rect wholeTexture(const graphics::Texture& texture) {
    return {0.0f, 0.0f, texture.imageWidth, texture.imageHeight};
}

}  // namespace

// Removes Button's pointer and tap handlers so that only companion events reach the button.
VirtualPadButton::VirtualPadButton() : Button(0.0f, 0.0f, nullptr) {
    for (const input::InputEventType type :
         {input::kPointerBegan, input::kPointerEnded, input::kTap, input::kPointerMoved}) {
        removeHandler(type);
    }
    replaceHandler<VirtualPadButton>(*this, input::kCompanionBegan,
                                     &VirtualPadButton::onTouchBegan);
    replaceHandler<VirtualPadButton>(*this, input::kCompanionEnded,
                                     &VirtualPadButton::onTouchEnded);
}

void VirtualPadButton::bindButton(input::PadState& pad, unsigned buttonIndex) {
    // The pad is kept by pointer, not owned, so it must outlive the button.
    VANTREL_ASSERT(buttonIndex < pad.current.buttons.size());
    pad_ = &pad;
    buttonIndex_ = buttonIndex;
}

void VirtualPadButton::setImages(std::shared_ptr<graphics::Texture> image,
                                 std::shared_ptr<graphics::Texture> pressedImage) {
    image_ = std::move(image);
    pressedImage_ = std::move(pressedImage);
    // A button that is held at the time shows the new pressed image at once.
    setTexture(active_ ? pressedImage_ : image_);
}

bool VirtualPadButton::isVisible(const math::Rect&) const {
    // The area is ignored, so whether it shows depends only on shown_.
    return shown_;
}

engine::Node* VirtualPadButton::hitTest(const engine::Point& point, float) {
    const engine::Point position = getWorldPosition();
    // Example: world position (100, 50), anchor (10, 10) and size 40 x 40 cover x 90 to 130 and y
    // 40 to 80, edges included.
    const float left = position.x - anchorX_;
    const float top = position.y - anchorY_;
    const bool inside = point.x >= left && point.x <= left + size_.width && point.y >= top &&
                        point.y <= top + size_.height;
    return inside ? this : nullptr;
}

void VirtualPadButton::draw(const math::Rect& area) {
    Node::draw(area);
    if (pad_ != nullptr) {
        // The state is recorded at each draw from active_ and the previous down bit, so the pad
        // sees the button's change once per frame.
        const bool wasDown = (pad_->previous.buttons[buttonIndex_] & input::kIsDown) != 0;
        std::uint8_t& state = pad_->current.buttons[buttonIndex_];
        state = input::recordChange(state, active_, wasDown);
    }
}

void VirtualPadButton::drawSelf() {
    const std::shared_ptr<graphics::Texture>& texture = getTexture();
    if (!texture) {
        return;
    }
    const float third = 1.0f / 3.0f;
    // Example: a 90 x 60 image passes 30, 20, 30, 20 as the edge values for the stretch to the
    // widget size.
    const float width = texture->imageWidth * third;
    const float height = texture->imageHeight * third;
    graphics::Renderer::instance().drawStretchedTextureAlpha(
        opacity_, matrix_, texture, wholeTexture(*texture), {0.0f, 0.0f, size_.width, size_.height},
        {width, height, width, height});
}

void VirtualPadButton::hold(const input::InputEvent& event) {
    onPress(nullptr);
    active_ = true;
    // findByPointer matches this id to route the moves and end of this touch.
    pointerId_ = event.pointerId;
}

void VirtualPadButton::letGo(input::InputEvent* event) {
    onRelease(event);
    active_ = false;
    // findByPointer never matches -1, so a released button gets no more events.
    pointerId_ = -1;
}

void VirtualPadButton::onTouchBegan(input::InputEvent* event) {
    setTexture(pressedImage_);
    hold(*event);
}

void VirtualPadButton::onTouchEnded(input::InputEvent* event) {
    setTexture(image_);
    letGo(event);
}

AnalogPadButton::AnalogPadButton() {
    // VirtualPadButton's constructor has already installed its began and ended handlers; these
    // replace them with the stick's and add moves.
    replaceHandler<AnalogPadButton>(*this, input::kCompanionMoved, &AnalogPadButton::onStickMoved);
    replaceHandler<AnalogPadButton>(*this, input::kCompanionBegan, &AnalogPadButton::onStickBegan);
    replaceHandler<AnalogPadButton>(*this, input::kCompanionEnded, &AnalogPadButton::onStickEnded);
}

void AnalogPadButton::bindStick(input::PadState& pad, unsigned stickIndex) {
    VANTREL_ASSERT(stickIndex < 2);
    // Bound as button 0 only so the stick has its pad; draw below records no button state, so the
    // stick never writes button 0.
    bindButton(pad, 0);
    stickIndex_ = stickIndex;
}

void AnalogPadButton::draw(const math::Rect& area) {
    Node::draw(area);
}

void AnalogPadButton::drawSelf() {
    graphics::Renderer& renderer = graphics::Renderer::instance();
    const math::Size& size = getSize();
    // The base image fills the widget, and the knob image keeps its own size, centred on
    // stickOffset_.
    if (const std::shared_ptr<graphics::Texture>& base = getImage()) {
        renderer.drawTextureAlpha(opacity_, matrix_, base, wholeTexture(*base),
                                  {0.0f, 0.0f, size.width, size.height});
    }
    if (const std::shared_ptr<graphics::Texture>& knob = getPressedImage()) {
        const float width = knob->imageWidth;
        const float height = knob->imageHeight;
        renderer.drawTextureAlpha(
            opacity_, matrix_, knob, wholeTexture(*knob),
            {stickOffset_.x - width * 0.5f, stickOffset_.y - height * 0.5f, width, height});
    }
}

void AnalogPadButton::setAxes(float x, float y) {
    if (input::PadState* pad = getPad()) {
        // Stick 0 writes axes 0 and 1, stick 1 writes axes 2 and 3; a stick with no pad writes
        // nothing.
        pad->current.axes[2 * stickIndex_] = x;
        pad->current.axes[2 * stickIndex_ + 1] = y;
    }
}

void AnalogPadButton::onStickMoved(input::InputEvent* event) {
    // From the stick's own position, not its world position.
    const math::Size& size = getSize();
    // Clamped to the stick's box. Example: size 200 x 100 and an offset of (150, 25) give axes
    // (0.5, -0.5), and the centre gives (0, 0).
    stickOffset_ = {std::clamp(event->x - x_, 0.0f, size.width),
                    std::clamp(event->y - y_, 0.0f, size.height)};
    setAxes((stickOffset_.x / size.width - 0.5f) * 2.0f,
            (stickOffset_.y / size.height - 0.5f) * 2.0f);
}

void AnalogPadButton::onStickBegan(input::InputEvent* event) {
    // Axes are set before the stick is held, so the first touch position counts at once.
    onStickMoved(event);
    hold(*event);
}

void AnalogPadButton::onStickEnded(input::InputEvent* event) {
    letGo(event);
    // After release the axes return to the centre.
    setAxes(0.0f, 0.0f);
}

VirtualPad::VirtualPad(const math::Rect& area, input::PadState& pad) : area_(area) {
    // Stick i drives pad stick i, and button i drives pad button i; the controls are members added
    // by address, so they live exactly as long as the pad.
    for (unsigned index = 0; index < sticks_.size(); ++index) {
        sticks_[index].bindStick(pad, index);
        addChild(&sticks_[index]);
    }
    for (unsigned index = 0; index < buttons_.size(); ++index) {
        buttons_[index].bindButton(pad, index);
        addChild(&buttons_[index]);
    }
}

bool VirtualPad::isVisible(const math::Rect&) const {
    return true;
}

engine::Node* VirtualPad::hitTest(const engine::Point& point, float) {
    // The whole rectangle counts as the pad, so a touch anywhere in it lands on the pad and not
    // only on its controls.
    const bool inside = point.x >= area_.x && point.x <= area_.x + area_.width &&
                        point.y >= area_.y && point.y <= area_.y + area_.height;
    return inside ? this : nullptr;
}

VirtualPadButton* VirtualPad::findByPointer(std::int32_t pointerId) {
    // Released controls hold -1, so -1 must not match them.
    if (pointerId == -1) {
        return nullptr;
    }
    // Buttons are searched before sticks.
    for (VirtualPadButton& button : buttons_) {
        if (button.getPointerId() == pointerId) {
            return &button;
        }
    }
    for (AnalogPadButton& stick : sticks_) {
        if (stick.getPointerId() == pointerId) {
            return &stick;
        }
    }
    return nullptr;
}

void VirtualPad::dispatch(input::InputEvent* event) {
    UINode* target = nullptr;
    if (event->type == input::kCompanionBegan) {
        // A new touch goes to whatever the base class's hit test finds at the point, if that is a
        // UINode; otherwise it is dropped.
        target = dynamic_cast<UINode*>(Node::hitTest({event->x, event->y}, 1.0f));
    } else {
        // Moves and ends follow the pointer id, so a finger that slides off its control still
        // drives it.
        target = findByPointer(event->pointerId);
    }
    if (target != nullptr) {
        target->fireEvent(event);
    }
}

}  // namespace vantrel::ui
