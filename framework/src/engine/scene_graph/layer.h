#pragma once

#include <GL/glew.h>

#include <memory>

#include "engine/scene_graph/node.h"
#include "graphics/layer_composite.h"
#include "graphics/render_target.h"

namespace vantrel::graphics {

// A node that draws its subtree into a render target of its own instead of the current one.
// The layer's texture reaches the screen only through Renderer::drawLayer, which uses the
// composite filter, blend mode and opacity below (the node's own filter and opacity still act
// on the subtree as they do on any node).
class Layer : public engine::Node {
  public:
    // A new target of the logical screen size, rounded up to powers of two; it keeps that size
    // when the screen changes, and is deleted with the layer.
    Layer();
    // Wraps a texture and framebuffer made elsewhere ({0, 0} is the window); not deleted.
    Layer(GLuint texture, GLuint framebuffer);

    // Pushes the layer as render target, draws the subtree into it, pops it.
    void draw(const math::Rect& area) override;

    // Composites the layer's texture over the current render target.
    void drawComposite() const;

    const RenderTarget& getTarget() const { return target_; }
    const LayerComposite& getComposite() const { return composite_; }

    const std::shared_ptr<Filter>& getCompositeFilter() const { return composite_.filter; }
    void setCompositeFilter(std::shared_ptr<Filter> filter) {
        composite_.filter = std::move(filter);
    }
    LayerBlendMode getBlendMode() const { return composite_.blendMode; }
    void setBlendMode(LayerBlendMode mode) { composite_.blendMode = mode; }
    float getCompositeOpacity() const { return composite_.opacity; }
    void setCompositeOpacity(float opacity) { composite_.opacity = opacity; }

  private:
    LayerComposite composite_;
    RenderTarget target_;
};

}  // namespace vantrel::graphics
