/*
 * Gives a layer its render target, either a new screen-sized one or a wrapped texture and
 * framebuffer, and draws its subtree into that target.
 */
#include "graphics/layer.h"

#include "graphics/renderer.h"

namespace vantrel::graphics {

Layer::Layer() : target_(RenderTarget::screenSized()) {}

Layer::Layer(GLuint texture, GLuint framebuffer) : target_(texture, framebuffer) {}

void Layer::draw(const math::Rect& area) {
    Renderer& renderer = Renderer::instance();
    renderer.pushRenderTarget(*this);
    Node::draw(area);
    renderer.popRenderTarget();
}

}  // namespace vantrel::graphics
