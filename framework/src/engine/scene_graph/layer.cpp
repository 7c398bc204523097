/*
 * Sends a subtree's drawing into the layer's own render target, and later draws that target onto
 * the current one with the composite settings.
 */
#include "engine/scene_graph/layer.h"

#include "graphics/renderer.h"

namespace vantrel::graphics {

Layer::Layer() : target_(RenderTarget::screenSized()) {}

Layer::Layer(GLuint texture, GLuint framebuffer) : target_(texture, framebuffer) {}

void Layer::draw(const math::Rect& area) {
    Renderer& renderer = Renderer::instance();
    renderer.pushRenderTarget(target_);
    Node::draw(area);
    renderer.popRenderTarget();
}

void Layer::drawComposite() const {
    Renderer::instance().drawLayer(target_, composite_);
}

}  // namespace vantrel::graphics
