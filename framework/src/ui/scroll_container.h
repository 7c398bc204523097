#pragma once

#include <cstdint>
#include <memory>

#include "math/rect.h"
#include "ui/scroll_view.h"

namespace vantrel::graphics {
class Font;
}  // namespace vantrel::graphics

namespace vantrel::ui {

// A clipped view over a column of child widgets, which the game builds in code: the saved
// profiles it drags, the credits it rolls, the character and level strips it moves sideways
// through tweens of the horizontal offset. Scrolling moves the container's own transform; the
// children keep their positions. It rolls at 50 units a second.
//
// The view is W x H from the container's position; the children are laid out in the unscrolled
// content of height K. No gesture moves the content sideways: the horizontal offset, unclamped,
// moves it right.
class ScrollContainer : public ScrollView {
  public:
    // Through which tweens read and write the horizontal offset.
    struct property_scroll_position_h {
        using Owner = ScrollContainer;
        using Value = float;
        static float read(const ScrollContainer& container) {
            return container.getScrollPositionH();
        }
        static void write(ScrollContainer& container, float value) {
            container.setScrollPositionH(value);
        }
    };

    // Placed at the view's corner; the font's character size becomes fontSize in whole units.
    // The container draws no text: the alignment, the colour and the font are its owner's.
    // Registers its per-frame step with the scene, which runs it until the container goes.
    ScrollContainer(const math::Rect& view, const math::Size& contentSize,
                    std::uint32_t textAlignment, float fontSize, std::uint32_t textColour,
                    engine::Scene& scene, std::shared_ptr<graphics::Font> font);
    ~ScrollContainer() override;

    void draw(const math::Rect& area) override;
    // Null outside the view (from the world position less the anchor, edges included), so the
    // children are not asked; inside, the children's answer for the point moved into the
    // unscrolled content, else the container itself, which takes presses on empty content.
    Node* hitTest(const engine::Point& point, float depth) override;

    float getScrollPositionH() const { return scrollPositionH_; }
    void setScrollPositionH(float offset);

  protected:
    float viewHeight() const override { return view_.height; }
    float contentHeight() override { return contentSize_.height; }
    void springBack(float target) override;

  private:
    math::Rect view_;
    math::Size contentSize_;
    std::shared_ptr<graphics::Font> font_;
    float scrollPositionH_ = 0.0f;
};

}  // namespace vantrel::ui
