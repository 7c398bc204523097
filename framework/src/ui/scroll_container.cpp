/*
 * Fits the shared drag, fling and roll of ScrollView to a fixed view box: it reports the box's
 * height and the content's height for the clamps, draws its children through drawScrolled with
 * both offsets, and tweens the vertical offset on spring-back. The horizontal offset has no
 * gesture and no clamp, and setting it only marks the node dirty for the next draw.
 */
#include "ui/scroll_container.h"

#include <utility>

#include "animations/animation.h"
#include "fonts/font.h"

namespace vantrel::ui {
namespace {

constexpr float rollSpeed = 50.0f;
constexpr float springBackSeconds = 0.4f;

}  // namespace

ScrollContainer::ScrollContainer(const math::Rect& view, const math::Size& contentSize,
                                 std::uint32_t, float fontSize, std::uint32_t, engine::Scene& scene,
                                 std::shared_ptr<graphics::Font> font)
    : ScrollView(scene, rollSpeed), view_(view), contentSize_(contentSize), font_(std::move(font)) {
    setPosition(view.x, view.y);
    if (font_) {
        // A size of 12.7 becomes 12.
        font_->setSize(static_cast<int>(fontSize));
    }
}

ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::setScrollPositionH(float offset) {
    scrollPositionH_ = offset;
    markDirty();
}

void ScrollContainer::springBack(float target) {
    using SpringBack = animation::Animation<ScrollContainer, animation::QuadraticEaseOut,
                                            property_scroll_position>;
    hooks().animate(SpringBack::create(this, target, springBackSeconds));
}

void ScrollContainer::draw(const math::Rect& area) {
    drawScrolled(area, scrollPositionH_, getScrollPosition(), view_.width, view_.height);
}

engine::Node* ScrollContainer::hitTest(const engine::Point& point, float depth) {
    const engine::Point position = getWorldPosition();
    const float left = position.x - anchorX_;
    const float top = position.y - anchorY_;
    if (!(point.x >= left && point.x <= left + view_.width && point.y >= top &&
          point.y <= top + view_.height)) {
        return nullptr;
    }
    // Both offsets are undone here: with the content scrolled up 30 and moved right 10, a press at
    // (110, 100) is tested at (100, 130).
    Node* child = Node::hitTest({point.x - scrollPositionH_, point.y + getScrollPosition()}, depth);
    return child != nullptr ? child : this;
}

}  // namespace vantrel::ui
