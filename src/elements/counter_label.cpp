#include "elements/counter_label.h"

#include <memory>
#include <string>

#include "fonts/font_manager.h"
#include "ui/label.h"

namespace {

constexpr float labelBox = 64.0f;
constexpr float labelFontSize = 34.0f;
// The label is laid out in pixels of a 1/320 m.
constexpr float labelScale = 0.003125f;
constexpr float labelZStep = 0.1f;

}  // namespace

vantrel::ui::Label* addCounterLabel(vantrel::engine::Node& sprite, const CounterLabelStyle& style) {
    auto label = std::make_unique<vantrel::ui::Label>(
        "20", labelBox, labelBox, style.colour, style.layoutFlags, labelFontSize,
        vantrel::graphics::FontManager::instance().getFont(style.font, false, false));
    label->setScale(labelScale);
    // The level's y axis points up: unflipped glyphs would stand on their heads.
    label->setGlyphFlip(true);
    label->setPosition(style.x, style.y);
    // Above the object's images (windows, glass), which would hide the digits.
    if (const vantrel::engine::Node* top = sprite.getLastChild()) {
        label->setZ(top->getZ() + labelZStep);
    }
    return sprite.addChild(std::move(label));
}

void showCount(vantrel::ui::Label& label, int count) {
    label.setText(std::to_string(count));
}
