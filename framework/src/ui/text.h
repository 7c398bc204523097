#pragma once

#include <memory>

#include "ui/scroll_view.h"

namespace vantrel::graphics {
class Font;
}  // namespace vantrel::graphics

namespace vantrel::ui {

class Label;
class UIScene;

// A fixed box showing a long text, word-wrapped to the box's width and read as BBCode, that the
// player scrolls by dragging as in a scroll container and that rolls downwards by itself at 10
// units a second, one second after its screen was built, until the player touches it. A label
// child holds the laid-out text; the box shows only the lines in view and cuts the rest.
class Text : public ScrollView {
  public:
    // The "text" element: the style's text (by id; "##" when not given), font ("times new
    // roman" when not named), "fontsize" (14), colour (opaque white), drop shadow, and box
    // "width" x "height" (100 x 100). Registers its per-frame step with the scene.
    Text(const UIStyle& style, UIScene& scene);
    ~Text() override;

    bool isVisible(const math::Rect& area) const override;
    // {anchor x, anchor y, 4, 4}.
    math::Rect getBoundingBox(float factor) override;
    void draw(const math::Rect& area) override;
    // The children's answer, else the text itself inside its box from its world position,
    // edges included.
    Node* hitTest(const engine::Point& point, float depth) override;

    Label& getLabel() const { return *label_; }

  protected:
    float viewHeight() const override { return height_; }
    // The laid-out text's height.
    float contentHeight() override;
    // The label draws only the lines in view.
    void scrollPositionChanged() override;
    void springBack(float target) override;

  private:
    std::shared_ptr<graphics::Font> font_;
    float width_;
    float height_;
    Label* label_;
};

}  // namespace vantrel::ui
