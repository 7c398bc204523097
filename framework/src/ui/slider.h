#pragma once

#include <memory>

#include "engine/runtime/invocation.h"
#include "ui/ui_node.h"

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

namespace vantrel::ui {

class UIScene;

// A knob that the player drags along a track, holding a value from 0 to 1. The value follows
// the pointer's displacement since the press, one whole range per track length, so the knob
// never jumps to the pressed point; a quick click moves nothing. Horizontal from construction,
// vertical (the value growing downwards) once its scene switches it.
//
// Its rectangle, for hit tests, runs from its world position over the track's width and height,
// both edges included, whatever the form; anchor, scale and rotation do not count.
class Slider : public UINode {
  public:
    using ValueCallback = std::shared_ptr<engine::ParameterizedInvocation<float>>;

    // The "slider" element: the style's "texture" is the track and its "texture2" the knob,
    // both loaded with the scene's texture options; one it does not name, or that cannot be
    // loaded, throws engine::ResourceError.
    Slider(const UIStyle& style, UIScene& scene);
    ~Slider() override;

    bool isVisible(const math::Rect& area) const override;
    // The track, then the knob at the value's place along it, in white at the node's opacity.
    void drawSelf() override;
    Node* hitTest(const engine::Point& point, float depth) override;

    // From now on the knob runs down the track's height. Moves nothing and calls nothing.
    void setVerticalFromTexture();

    float getNormalizedValue() const { return normalizedValue_; }
    // Clamps to [0, 1] and reports the value to the callback: the player's changes come here.
    void setNormalizedValue(float value);
    // A value of the range [0, 100], clamped, shown without calling the callback: how scenes
    // show a stored setting.
    void setValue(float value);
    // The normalised value in the range: times 100.
    float getValue() const { return normalizedValue_ * (maximum_ - minimum_); }

    // Called with the value after every change the player makes, release included.
    void setOnValueChanged(ValueCallback callback);

  private:
    // The handlers of pointer began (1), moved (2) and ended (3); a tap (0) has none.
    void onPress(input::InputEvent* event);
    void onDrag(input::InputEvent* event);
    void onRelease(input::InputEvent* event);
    // The value for the pointer's displacement along the slider's axis since the press.
    void follow(const input::InputEvent& event);

    std::shared_ptr<graphics::Texture> trackTexture_;
    std::shared_ptr<graphics::Texture> knobTexture_;
    float trackLength_;
    float minimum_ = 0.0f;
    float maximum_ = 100.0f;
    // The pointer's distance from the track's start, or its top, at the press.
    float grabOffset_ = 0.0f;
    float grabOffsetY_ = 0.0f;
    float valueAtPress_ = 0.0f;
    float normalizedValue_ = 0.0f;
    // The knob's vertical travel once the slider is vertical.
    float trackHeight_ = 0.0f;
    bool dragging_ = false;
    bool vertical_ = false;
    ValueCallback onValueChanged_;
};

}  // namespace vantrel::ui
