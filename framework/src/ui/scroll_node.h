#pragma once

#include "ui/ui_node.h"

namespace vantrel::ui {

// A widget that shows its children moved by scroll offsets and cut to its box on the logical
// screen: the scroll container, the scrolling text and the table.
class ScrollNode : public UINode {
  protected:
    using UINode::UINode;

    // Replaces the node's draw. The matrix is built as the node builds it, then moved right by
    // offsetX and up by offsetY, each rounded to whole units as (offset + 0.5) truncated toward
    // zero, so the children, whose matrices build on it, move with it. The children are drawn
    // first to last at the opacity times the parent's, through the node's layer and filter,
    // under a scissor over the box of width x height from the world position. Nothing of the
    // widget's own is drawn and the visible flag is not consulted. Clips do not nest: a clipped
    // widget inside ends the clip of this one.
    void drawScrolled(const math::Rect& area, float offsetX, float offsetY, float width,
                      float height);
};

}  // namespace vantrel::ui
