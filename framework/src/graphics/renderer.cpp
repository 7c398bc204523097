/*
 * Keeps the single Renderer, which sets up the main OpenGL context and then draws every textured
 * quad as a triangle strip from client-side arrays. Quad and nine-slice draws build their geometry
 * with quad_geometry, shift source rectangles into the atlas texture, and end in drawStrip.
 * drawStrip sets blend, colour and texture through GLStateMirror and applies the top filter. A
 * stack of non-owned target pointers decides which framebuffer receives draws, and drawLayer
 * composites a target's texture back over the current one. Pushes and pops on both stacks must
 * pair, and popping an empty stack fails an assertion.
 */
#include "graphics/renderer.h"

#include <algorithm>
#include <array>

#include "graphics/filter.h"
#include "graphics/filter_registry.h"
#include "graphics/gl_state_mirror.h"
#include "graphics/layer_composite.h"
#include "graphics/quad_geometry.h"
#include "graphics/render_target.h"
#include "graphics/shared_deref.h"
#include "graphics/texture.h"
#include "graphics/texture_atlas_node.h"
#include "graphics/texture_formats.h"
#include "logging/assertion.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::graphics {
namespace {

std::unique_ptr<Renderer> singleton;

// opacity x 255 truncated, kept within a byte.
std::uint32_t alphaOf(float opacity) {
    // For example, opacity 0.5 gives 127.5, truncated to 127; 1.2 is clamped to 255, and a
    // negative opacity to 0.
    const double alpha = std::clamp(static_cast<double>(opacity) * 255.0, 0.0, 255.0);
    return static_cast<std::uint32_t>(alpha);
}

// 0xRRGGBBAA as red, green, blue, alpha.
std::array<std::uint8_t, 4> colourBytes(std::uint32_t colour) {
    // For example, 0x11223344 gives {0x11, 0x22, 0x33, 0x44}.
    return {static_cast<std::uint8_t>(colour >> 24), static_cast<std::uint8_t>(colour >> 16),
            static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)};
}

// Where a source rectangle lies in the texture the image lives in.
math::Rect inTexture(const Texture& texture, math::Rect source) {
    // An atlas image shares its GL texture with others. For example, source x 5 in a node at x 64
    // becomes x 69.
    if (texture.atlasNode != nullptr) {
        source.x += texture.atlasNode->x;
        source.y += texture.atlasNode->y;
    }
    return source;
}

}  // namespace

Renderer& Renderer::instance() {
    // The first call builds the renderer, and its constructor makes the context current on the
    // calling thread.
    if (singleton == nullptr) {
        singleton.reset(new Renderer);
    }
    return *singleton;
}

void Renderer::destroyInstance() {
    singleton.reset();
}

// Contexts are created and the mirror attached before any state call. After attach every mirror
// entry is unknown, so the first requests reach OpenGL.
Renderer::Renderer() {
    platform::createOpenGLContexts();
    GLStateMirror::instance().attach();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    // Every draw passes its positions and texture coordinates as client arrays, which relies on
    // these two states staying enabled.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    makeGreyTexture();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    FilterRegistry::instance();
}

Renderer::~Renderer() {
    // The texture is deleted while the context is still current, before the mirror is detached and
    // the context released.
    glDeleteTextures(1, &greyTexture_);
    GLStateMirror::instance().detach();
    platform::OpenGLView::instance().releaseContext();
}

// Unit 1 keeps a 1 x 1 grey texture for good, so that the grayscale filter's second combiner
// stage runs when it enables the unit.
void Renderer::makeGreyTexture() {
    GLStateMirror& mirror = GLStateMirror::instance();
    mirror.setActiveTexture(GL_TEXTURE1);
    glGenTextures(1, &greyTexture_);
    mirror.bindTexture(greyTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Every channel, alpha included, is 0x80.
    const std::uint8_t grey[4] = {0x80, 0x80, 0x80, 0x80};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey);
    // This returns to unit 0, the unit that draws bind their textures on.
    mirror.setActiveTexture(GL_TEXTURE0);
}

void Renderer::pushFilter(std::shared_ptr<Filter> filter) {
    // deref stops on a null filter, so the stack never holds one.
    deref(filter);
    filters_.push_back(std::move(filter));
}

std::shared_ptr<Filter> Renderer::popFilter() {
    VANTREL_ASSERT(!filters_.empty());
    std::shared_ptr<Filter> filter = std::move(filters_.back());
    filters_.pop_back();
    // State is reset only when the last filter leaves: unit 1 returns to modulate and is disabled,
    // and unit 0 is enabled with modulate. Between pops, the next filter's apply sets what it
    // needs.
    if (filters_.empty()) {
        GLStateMirror& mirror = GLStateMirror::instance();
        mirror.setActiveTexture(GL_TEXTURE1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        mirror.setTexturing(false);
        mirror.setActiveTexture(GL_TEXTURE0);
        mirror.setTexturing(true);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    return filter;
}

void Renderer::pushRenderTarget(const RenderTarget& target) {
    // The target is bound and cleared to opaque black on every push, so its earlier contents are
    // discarded.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderTargets_.push_back(&target);
}

void Renderer::popRenderTarget() {
    VANTREL_ASSERT(!renderTargets_.empty());
    renderTargets_.pop_back();
    // An empty stack means the window, framebuffer 0.
    const GLuint framebuffer = renderTargets_.empty() ? 0 : renderTargets_.back()->framebuffer();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
}

void Renderer::drawLayer(const RenderTarget& layer, const LayerComposite& composite) {
    const ScreenExtent screen = logicalScreenExtent();
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    // u and v are the share of the texture the screen covers. For example, 1280 x 720 in 2048 x
    // 1024 gives u 0.625 and v about 0.703.
    const float u = w / static_cast<float>(screen.textureWidth);
    const float v = h / static_cast<float>(screen.textureHeight);
    const float positions[8] = {0.0f, 0.0f, w, 0.0f, 0.0f, h, w, h};
    // Positions at y 0 sample texture height v, and positions at y h sample 0.
    const float texCoords[8] = {0.0f, v, u, v, 0.0f, 0.0f, u, 0.0f};

    GLStateMirror& mirror = GLStateMirror::instance();
    const float opacity = composite.opacity;
    switch (composite.blendMode) {
        // Plain mode keeps whichever blend function is in place and ignores the opacity.
        case LayerBlendMode::plain:
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            break;
        case LayerBlendMode::premultiplied:
            mirror.setBlendFunction(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Scaling all four channels by opacity fades premultiplied colour and coverage
            // together.
            glColor4f(opacity, opacity, opacity, opacity);
            break;
        case LayerBlendMode::multiply:
            glColor4f(1.0f, 1.0f, 1.0f, opacity);
            // The result is destination times source, a multiply of the target by the layer.
            mirror.setBlendFunction(GL_DST_COLOR, GL_ZERO);
            break;
    }
    mirror.setActiveTexture(GL_TEXTURE0);
    mirror.bindTexture(layer.texture());
    if (const auto& filter = composite.filter) {
        // The composite filter is applied after the texture is bound. Unlike drawStrip, it is not
        // given a colour.
        filter->apply();
    }
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Only multiply puts source-alpha blending back here; drawStrip sets it again before each draw
    // anyway.
    if (composite.blendMode == LayerBlendMode::multiply) {
        mirror.setBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void Renderer::drawTexture(const math::Matrix2x3& transform, std::uint32_t colour,
                           const std::shared_ptr<Texture>& texture, const math::Rect& source,
                           const math::Rect& destination) {
    const Texture& image = deref(texture);
    QuadVertices positions = quadCorners(destination);
    // Only positions are transformed; texture coordinates stay in texture space.
    transform.transformPoints(4, positions.data());
    const QuadVertices texCoords =
        quadTexCoords(inTexture(image, source), image.textureWidth, image.textureHeight);
    drawStrip(positions.data(), texCoords.data(), 4, colour, image);
}

void Renderer::drawTextureQuad(std::span<const float, 8> points,
                               const std::shared_ptr<Texture>& texture, const math::Rect& source,
                               std::uint32_t colour) {
    const Texture& image = deref(texture);
    const QuadVertices texCoords =
        quadTexCoords(inTexture(image, source), image.textureWidth, image.textureHeight);
    // The points are used exactly as given, with no transform.
    drawStrip(points.data(), texCoords.data(), 4, colour, image);
}

void Renderer::drawStretchedTexture(const math::Matrix2x3& transform, std::uint32_t colour,
                                    const std::shared_ptr<Texture>& texture,
                                    const math::Rect& source, const math::Rect& destination,
                                    const math::Rect& stretch) {
    const Texture& image = deref(texture);
    NineSliceStrip strip = nineSliceStrip(inTexture(image, source), destination, stretch,
                                          image.textureWidth, image.textureHeight);
    // All 28 positions, degenerate joins included, go through the transform.
    transform.transformPoints(nineSliceVertexCount, strip.positions.data());
    drawStrip(strip.positions.data(), strip.texCoords.data(), nineSliceVertexCount, colour, image);
}

void Renderer::drawTextureAlpha(float opacity, const math::Matrix2x3& transform,
                                const std::shared_ptr<Texture>& texture, const math::Rect& source,
                                const math::Rect& destination) {
    // This is white with the computed alpha. For example, opacity 0.5 gives 0xFFFFFF7F.
    drawTexture(transform, 0xFFFFFF00u | alphaOf(opacity), texture, source, destination);
}

void Renderer::drawStretchedTextureAlpha(float opacity, const math::Matrix2x3& transform,
                                         const std::shared_ptr<Texture>& texture,
                                         const math::Rect& source, const math::Rect& destination,
                                         const math::Rect& stretch) {
    drawStretchedTexture(transform, 0xFFFFFF00u | alphaOf(opacity), texture, source, destination,
                         stretch);
}

void Renderer::drawStrip(const float* positions, const float* texCoords, int vertexCount,
                         std::uint32_t colour, const Texture& texture) {
    GLStateMirror& mirror = GLStateMirror::instance();
    // The arrays are read only at glDrawArrays below, and they are still alive then because
    // callers pass locals of their own frame.
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    // The blend function is set on every draw, so a blend left by drawLayer does not carry over.
    mirror.setBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Colour textures blend as premultiplied; alpha textures take the colour as it is.
    const std::array<std::uint8_t, 4> rgba =
        isAlphaFormat(texture.format) ? colourBytes(colour) : platform::premultipliedColour(colour);
    glColor4ub(rgba[0], rgba[1], rgba[2], rgba[3]);

    mirror.setActiveTexture(GL_TEXTURE0);
    mirror.bindTexture(texture.glName);
    if (!filters_.empty()) {
        Filter& filter = *filters_.back();
        // The filter gets the colour in its raw 0xRRGGBBAA form, not premultiplied.
        filter.setColor(colour);
        filter.apply();
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount);
}

}  // namespace vantrel::graphics
