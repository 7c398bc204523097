#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <memory>

#include "engine/node.h"
#include "graphics/render_target.h"

namespace vantrel::graphics {

class Filter;

// How drawLayer lays a layer over its target.
enum class LayerBlendMode : std::int32_t {
    // Blended by source alpha at full colour.
    plain = 0,
    // The layer's colours already carry its alpha; faded by the composite opacity.
    premultiplied = 1,
    // Multiplies the target by the layer.
    multiply = 2,
};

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

    const RenderTarget& getTarget() const { return target_; }

    const std::shared_ptr<Filter>& getCompositeFilter() const { return compositeFilter_; }
    void setCompositeFilter(std::shared_ptr<Filter> filter) {
        compositeFilter_ = std::move(filter);
    }
    LayerBlendMode getBlendMode() const { return blendMode_; }
    void setBlendMode(LayerBlendMode mode) { blendMode_ = mode; }
    float getCompositeOpacity() const { return compositeOpacity_; }
    void setCompositeOpacity(float opacity) { compositeOpacity_ = opacity; }

  private:
    std::shared_ptr<Filter> compositeFilter_;
    RenderTarget target_;
    LayerBlendMode blendMode_ = LayerBlendMode::plain;
    float compositeOpacity_ = 1.0f;
};

}  // namespace vantrel::graphics
