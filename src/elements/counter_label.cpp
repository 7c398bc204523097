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

}  // namespace

vantrel::ui::Label* addCounterLabel(vantrel::engine::Node& sprite, const CounterLabelStyle& style) {
    auto label = std::make_unique<vantrel::ui::Label>(
        "20", labelBox, labelBox, style.colour, style.layoutFlags, labelFontSize,
        vantrel::graphics::FontManager::instance().getFont(style.font, false, false));
    label->setScale(labelScale);
    // The level's y axis points up: unflipped glyphs would stand on their heads.
    label->setGlyphFlip(true);
    label->setPosition(style.x, style.y);
    return sprite.addChild(std::move(label));
}

void showCount(vantrel::ui::Label& label, int count) {
    label.setText(std::to_string(count));
}
