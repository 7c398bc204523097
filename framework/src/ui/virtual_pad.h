#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/scene_graph/point.h"
#include "math/rect.h"
#include "ui/button.h"

namespace vantrel::input {
struct PadState;
}  // namespace vantrel::input

namespace vantrel::ui {

// A button of an on-screen game pad, driven by the touch records (13 began, 15 ended) and
// written into a button byte of a pad record when drawn. The touch holding it is known by its
// pointer id; a new touch beginning on it takes it over. Drawn only once shown, yet always
// hit-tested, over its own size from its world position less its anchor.
class VirtualPadButton : public Button {
  public:
    VirtualPadButton();

    // The byte of the record's button table that the button writes.
    void bindButton(input::PadState& pad, unsigned buttonIndex);

    bool isVisible(const math::Rect& area) const override;
    // The node's draw, then the button byte from whether a touch holds the button: bit 0 held,
    // bit 1 went down and bit 2 went up against the record's previous frame.
    void draw(const math::Rect& area) override;
    // The current image stretched in nine parts over the size, in white at the node's opacity.
    void drawSelf() override;
    Node* hitTest(const engine::Point& point, float depth) override;

    void setShown(bool shown) { shown_ = shown; }
    // The images while free and while held.
    void setImages(std::shared_ptr<graphics::Texture> image,
                   std::shared_ptr<graphics::Texture> pressedImage);
    void setSize(float width, float height) { size_ = {width, height}; }

    bool isActive() const { return active_; }
    // -1 while no touch holds it.
    std::int32_t getPointerId() const { return pointerId_; }

  protected:
    // Held by the touch; pressed when enabled.
    void hold(const input::InputEvent& event);
    void letGo(input::InputEvent* event);

    const std::shared_ptr<graphics::Texture>& getImage() const { return image_; }
    const std::shared_ptr<graphics::Texture>& getPressedImage() const { return pressedImage_; }
    const math::Size& getSize() const { return size_; }
    input::PadState* getPad() const { return pad_; }

  private:
    void onTouchBegan(input::InputEvent* event);
    void onTouchEnded(input::InputEvent* event);

    input::PadState* pad_ = nullptr;
    unsigned buttonIndex_ = 0;
    bool active_ = false;
    bool shown_ = false;
    std::shared_ptr<graphics::Texture> image_;
    std::shared_ptr<graphics::Texture> pressedImage_;
    math::Size size_;
    std::int32_t pointerId_ = -1;
};

// A stick of the pad: a touch inside it sets a pair of the record's axes from where it lies in
// the stick's area, from -1 to 1 along each, and a release centres them.
class AnalogPadButton : public VirtualPadButton {
  public:
    AnalogPadButton();

    // Axes 0 and 1 of the record for stick 0, axes 2 and 3 for stick 1.
    void bindStick(input::PadState& pad, unsigned stickIndex);

    // The node's draw alone: a stick has no button byte.
    void draw(const math::Rect& area) override;
    // The image stretched over the size, the held image centred on the touch.
    void drawSelf() override;

  private:
    void onStickBegan(input::InputEvent* event);
    void onStickMoved(input::InputEvent* event);
    void onStickEnded(input::InputEvent* event);
    void setAxes(float x, float y);

    engine::Point stickOffset_;
    unsigned stickIndex_ = 0;
};

// An on-screen game pad of twelve buttons and two sticks, kept in the pad and hung under it,
// that writes the pad record given to it. It answers hit tests over its area; whoever builds
// it hands it the touch records.
class VirtualPad : public UINode {
  public:
    VirtualPad(const math::Rect& area, input::PadState& pad);

    bool isVisible(const math::Rect& area) const override;
    Node* hitTest(const engine::Point& point, float depth) override;

    // The button or stick that the touch of this pointer id holds: the buttons first, then the
    // sticks; null when none, and for the id -1 of no touch.
    VirtualPadButton* findByPointer(std::int32_t pointerId);
    // A touch that begins goes to the button or stick under it; the rest of the touch goes to
    // the one its pointer id holds. Nothing happens when there is none.
    void dispatch(input::InputEvent* event);

    VirtualPadButton& button(unsigned index) { return buttons_.at(index); }
    AnalogPadButton& stick(unsigned index) { return sticks_.at(index); }

  private:
    math::Rect area_;
    // Destroyed before the node, each unlinking itself from the pad on the way.
    std::array<AnalogPadButton, 2> sticks_;
    std::array<VirtualPadButton, 12> buttons_;
};

}  // namespace vantrel::ui
