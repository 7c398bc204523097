/*
 * Holds the one draw path that the scrolling widgets share. The offsets go into the node's own
 * matrix. The parent's opacity is folded in for the children's draw and then taken out again. The
 * scissor, render target and filter are pushed before the children and undone after them.
 */
#include "ui/scroll_node.h"

#include <cmath>

#include "engine/scene_graph/layer.h"
#include "graphics/renderer.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::ui {
namespace {

// Halves round upward: 2.5 gives 3 and 2.4 gives 2, while -2.6 gives -2.
float wholeUnits(float offset) {
    return std::trunc(offset + 0.5f);
}

// The scissor takes window pixels; the box is in logical units.
void clipTo(const math::Rect& box) {
    // A 1920-wide window over a 960-wide mode gives a scaleX of 2, so a box at x 10 clips from
    // pixel 20.
    const float scaleX = platform::windowSize.width / platform::currentDisplayMode.width;
    const float scaleY = platform::windowSize.height / platform::currentDisplayMode.height;
    platform::OpenGLView::instance().setClip(
        {box.x * scaleX, box.y * scaleY, box.width * scaleX, box.height * scaleY});
}

}  // namespace

void ScrollNode::drawScrolled(const math::Rect& area, float offsetX, float offsetY, float width,
                              float height) {
    updateTransform();
    if (dirty_) {
        matrix_.tx += wholeUnits(offsetX);
        matrix_.ty -= wholeUnits(offsetY);
    }
    // The own opacity is restored after the children, so the product does not compound frame after
    // frame.
    const float ownOpacity = opacity_;
    if (const Node* parent = getParent()) {
        opacity_ *= parent->getOpacity();
    }
    const engine::Point position = getWorldPosition();
    clipTo({position.x, position.y, width, height});
    graphics::Renderer& renderer = graphics::Renderer::instance();
    if (layer_) {
        renderer.pushRenderTarget(layer_->getTarget());
    }
    if (filter_) {
        renderer.pushFilter(filter_);
    }
    for (Node* child = getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        child->draw(area);
    }
    dirty_ = false;
    opacity_ = ownOpacity;
    if (filter_) {
        renderer.popFilter();
    }
    platform::OpenGLView::instance().disableClip();
    if (layer_) {
        renderer.popRenderTarget();
        layer_->drawComposite();
    }
}

}  // namespace vantrel::ui
