#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "common/replacement_allocator.h"
#include "graphics/render_target.h"
#include "math/matrix_2x3.h"
#include "math/rect.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::graphics {

class Filter;
struct LayerComposite;
class Texture;

// Every textured quad reaches OpenGL through here, on the engine thread with the main context
// current. Colours are 0xRRGGBBAA. Source rectangles are in texture pixels relative to the
// texture's own region, counted from its bottom row (images are stored bottom row first);
// destination rectangles are in the transform's local space. A null texture, layer or filter
// stops in the assertion "px != 0". Its in-2-D flag is set while a 2-D pass of the view lasts.
class Renderer : public platform::In2DFlag {
  public:
    // Made on first use, on the engine thread: the main context becomes current there.
    static Renderer& instance();
    static void destroyInstance();

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // The top filter applies to every textured draw until it is popped; when the stack
    // empties, plain modulated texturing comes back.
    void pushFilter(std::shared_ptr<Filter> filter);
    std::shared_ptr<Filter> popFilter();

    // Draws go into the target's texture until the matching pop. The stack does not own the
    // targets; every push is paired with one pop while the target lives.
    void pushRenderTarget(const RenderTarget& target);
    void popRenderTarget();

    void drawTexture(const math::Matrix2x3& transform, std::uint32_t colour,
                     const std::shared_ptr<Texture>& texture, const math::Rect& source,
                     const math::Rect& destination);

    // points: four vertex positions already in their final space, in the order drawTexture
    // gives the destination's corners (x, y + height), (x + width, y + height), (x, y),
    // (x + width, y).
    void drawTextureQuad(std::span<const float, 8> points, const std::shared_ptr<Texture>& texture,
                         const math::Rect& source, std::uint32_t colour);

    // A 3 x 3 grid: stretch {a, b, c, d} names, inside the source, the width a of the left
    // column, the height b of the row at the destination's y edge, and the sizes c and d of
    // the middle column and row, which stretch; the rest keeps its source size.
    void drawStretchedTexture(const math::Matrix2x3& transform, std::uint32_t colour,
                              const std::shared_ptr<Texture>& texture, const math::Rect& source,
                              const math::Rect& destination, const math::Rect& stretch);

    // White with alpha = opacity x 255 truncated.
    void drawTextureAlpha(float opacity, const math::Matrix2x3& transform,
                          const std::shared_ptr<Texture>& texture, const math::Rect& source,
                          const math::Rect& destination);
    void drawStretchedTextureAlpha(float opacity, const math::Matrix2x3& transform,
                                   const std::shared_ptr<Texture>& texture,
                                   const math::Rect& source, const math::Rect& destination,
                                   const math::Rect& stretch);

    // Composites a layer's whole texture over the logical screen of the current target, in
    // the layer's blend mode and through its filter.
    void drawLayer(const RenderTarget& layer, const LayerComposite& composite);

    // Always 0; the interface root places itself at minus this offset.
    float screenOffsetX() const { return 0.0f; }
    float screenOffsetY() const { return 0.0f; }

    // The window's own framebuffer as a render target.
    const RenderTarget& screenTarget() const { return screenTarget_; }

    std::size_t filterCount() const { return filters_.size(); }
    std::size_t renderTargetCount() const { return renderTargets_.size(); }

  private:
    Renderer();

    void drawStrip(const float* positions, const float* texCoords, int vertexCount,
                   std::uint32_t colour, const Texture& texture);
    void makeGreyTexture();

    std::deque<std::shared_ptr<Filter>, ReplacementAllocator<std::shared_ptr<Filter>>> filters_;
    std::deque<const RenderTarget*, ReplacementAllocator<const RenderTarget*>> renderTargets_;
    GLuint greyTexture_ = 0;
    RenderTarget screenTarget_{0, 0};
};

}  // namespace vantrel::graphics
