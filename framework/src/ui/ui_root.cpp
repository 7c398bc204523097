/*
 * The interface root wraps its subtree's drawing in the 2-D pass and starts every hit test at
 * depth 1, whatever depth it is asked for.
 */
#include "ui/ui_root.h"

#include <limits>

#include "graphics/renderer.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::ui {

UIRoot::UIRoot(engine::Scene* owner) : owner_(owner) {
    z_ = std::numeric_limits<float>::max();
}

void UIRoot::draw(const math::Rect& area) {
    platform::OpenGLView& view = platform::OpenGLView::instance();
    graphics::Renderer& renderer = graphics::Renderer::instance();
    view.begin2D(renderer);
    Node::draw(area);
    view.end2D(renderer);
}

engine::Node* UIRoot::hitTest(const engine::Point& point, float) {
    return Node::hitTest(point, 1.0f);
}

}  // namespace vantrel::ui
