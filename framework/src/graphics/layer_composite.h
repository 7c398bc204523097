#pragma once

#include <cstdint>
#include <memory>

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

// What Renderer::drawLayer composites a render target's texture with: its own filter, blend
// mode and opacity, apart from those of the nodes drawn into it.
struct LayerComposite {
    std::shared_ptr<Filter> filter;
    LayerBlendMode blendMode = LayerBlendMode::plain;
    float opacity = 1.0f;
};

}  // namespace vantrel::graphics
