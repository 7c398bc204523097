#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel::engine {
class Node;
}
namespace vantrel::ui {
class Label;
}

// The number a fill button or a generator shows: how many particles it still wants.
struct CounterLabelStyle {
    std::string_view font;
    std::uint32_t colour;  // 0xRRGGBBAA
    std::uint32_t layoutFlags;
    float x;
    float y;
};

// A label of "20" in a 64 x 64 box at font size 34 with flipped glyphs, scaled down to the
// object's metres and placed at (x, y) on the object's node, which owns it, above the node's
// children so far.
vantrel::ui::Label* addCounterLabel(vantrel::engine::Node& sprite, const CounterLabelStyle& style);
// Shows the number, laid out again only when it changes.
void showCount(vantrel::ui::Label& label, int count);
