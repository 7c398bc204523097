/*
 * Builds the scrolling text widget. The constructor takes the font, size, colour and text from the
 * style and makes one Label child that holds the laid-out text. The ScrollView base drives
 * scrolling through the overrides below. Each change of scroll position narrows the label's
 * visible range to the window [position, position + height], and a spring back tweens the position
 * through property_scroll_position.
 */
#include "ui/text.h"

#include "animations/animation.h"
#include "fonts/font_manager.h"
#include "ui/label.h"
#include "ui/text_manager.h"
#include "ui/ui_scene.h"
#include "ui/ui_style.h"

namespace vantrel::ui {
namespace {

constexpr float rollSpeed = 10.0f;
constexpr float springBackSeconds = 0.4f;
constexpr float defaultFontSize = 14.0f;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFFu;

// The style's named font with its bold and italic flags; a style that names none gets plain "times
// new roman".
std::shared_ptr<graphics::Font> styleFont(const UIStyle& style) {
    graphics::FontManager& fonts = graphics::FontManager::instance();
    if (style.has(kFontName)) {
        return fonts.getFont(style.fontname, style.bold, style.italic);
    }
    return fonts.getFont("times new roman", false, false);
}

}  // namespace

Text::Text(const UIStyle& style, UIScene& scene)
    : ScrollView(style, scene, rollSpeed),
      font_(styleFont(style)),
      width_(style.has(kWidth) ? style.width : 100.0f),
      height_(style.has(kHeight) ? style.height : 100.0f) {
    const std::u16string text =
        style.has(kText) ? TextManager::instance().getText(style.textId) : u"##";
    auto label = std::make_unique<Label>(
        text, width_, 0.0f, style.has(kColor) ? style.color : opaqueWhite, Label::kBBCode,
        style.has(kFontSize) ? static_cast<float>(style.fontsize) : defaultFontSize, font_);
    if (style.dropShadow) {
        label->setDropShadow(style.shadowColor, style.shadowX, style.shadowY);
    }
    label_ = addChild(std::move(label));
    label_->setPosition(0.0f, 1.0f);
    // Before any scroll the view shows [0, height_] of the text; scrollPositionChanged keeps this
    // window in step after that.
    label_->setVisibleRange(0.0f, height_);
}

Text::~Text() = default;

bool Text::isVisible(const math::Rect&) const {
    return true;
}

math::Rect Text::getBoundingBox(float) {
    return {anchorX_, anchorY_, 4.0f, 4.0f};
}

float Text::contentHeight() {
    return label_->getSize().height;
}

void Text::scrollPositionChanged() {
    label_->setVisibleRange(getScrollPosition(), getScrollPosition() + height_);
}

// Eases the scroll position to the target over 0.4 s with a quadratic ease-out; the scene's hooks
// run the tween.
void Text::springBack(float target) {
    using SpringBack =
        animation::Animation<Text, animation::QuadraticEaseOut, property_scroll_position>;
    hooks().animate(SpringBack::create(this, target, springBackSeconds));
}

void Text::draw(const math::Rect& area) {
    // The box is width_ x height_, and the current scroll position is passed as the vertical
    // offset.
    drawScrolled(area, 0.0f, getScrollPosition(), width_, height_);
}

engine::Node* Text::hitTest(const engine::Point& point, float depth) {
    if (Node* child = Node::hitTest(point, depth)) {
        return child;
    }
    const engine::Point position = getWorldPosition();
    const bool inside = point.x >= position.x && point.x <= position.x + width_ &&
                        point.y >= position.y && point.y <= position.y + height_;
    return inside ? this : nullptr;
}

}  // namespace vantrel::ui
