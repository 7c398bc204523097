/*
 * Draws through the shared Renderer into the test window and reads pixels back to check placement,
 * tinting, blending, clipping, filters and the OpenGL state mirror. Images are built as in-memory
 * PNGs and loaded through TextureManager under a fresh name each time. readPixel coordinates grow
 * downward from the window's top left, matching the destination rectangles. Filters sit on a stack
 * whose top one alone governs a draw, and each push needs a matching pop.
 */
#include "graphics/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gl_test_context.h"
#include "graphics/filter_registry.h"
#include "graphics/filters.h"
#include "graphics/gl_state_mirror.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "platform/linux/opengl_view.h"
#include "png_writer.h"

namespace vantrel::graphics {
namespace {

using Colour = vantrel::test::Rgba;

// RGBA bytes handed to the PNG writer. The Pixel values below are what readPixel is expected to
// return for them.
constexpr Colour red{255, 0, 0, 255};
constexpr Colour green{0, 255, 0, 255};
constexpr Colour blue{0, 0, 255, 255};
constexpr Colour white{255, 255, 255, 255};

// The tests expect this wherever nothing has been drawn.
constexpr Pixel black{0, 0, 0, 255};

Pixel opaque(const Colour& colour) {
    return {colour[0], colour[1], colour[2], 255};
}

// A default-constructed matrix acts as the identity. QuadFollowsTheTransform sets only tx and ty
// on another one and expects a plain shift.
const math::Matrix2x3 identity;

class RendererTest : public Draw2DTest {
  protected:
    // An RGBA image of the given rows (top row first) with nearest filtering.
    std::shared_ptr<Texture> image(const std::vector<std::vector<Colour>>& rows,
                                   bool pack = false) {
        // Width is taken from the first row, so every row must be as long. rows[y][x] puts row 0
        // at the top of the image.
        const std::string file = vantrel::test::encodePng(vantrel::test::rgbaImage(
            static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
            [&](int x, int y) { return rows[y][x]; }));
        // Format 0 and filter 0 are RGBA and nearest, so each texel reads back unblended.
        const TextureOptions request{
            .format = 0, .filter = 0, .pack = pack, .preferredWidth = 64, .preferredHeight = 64};
        // The counter gives each image its own name, because the manager caches textures by name
        // and would otherwise hand back an earlier image.
        return TextureManager::instance().loadTextureFromMemory(
            "image " + std::to_string(++images_),
            reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), request);
    }

    std::shared_ptr<Texture> solid(const Colour& colour) { return image({{colour}}); }

    // An alpha-only texture of one value.
    std::shared_ptr<Texture> mask(std::uint8_t alpha) {
        // Format 5 is the alpha format at one byte a texel, so four bytes fill the 2 x 2 texture.
        const std::uint8_t pixels[4] = {alpha, alpha, alpha, alpha};
        return TextureManager::instance().createTexture(
            "", pixels, {.format = 5, .filter = 0, .pack = false}, 2, 2);
    }

    // Fills the whole window with the texture's first pixel.
    void fill(const std::shared_ptr<Texture>& texture, std::uint32_t colour = 0xFFFFFFFF) {
        // Source {0, 0, 1, 1} is a single texel, stretched over the whole window.
        renderer_->drawTexture(identity, colour, texture, {0, 0, 1, 1},
                               {0, 0, GLTestWindow::size, GLTestWindow::size});
    }

    int images_ = 0;
};

TEST_F(RendererTest, QuadShowsTheImageUprightInTheTwoDimensionalPass) {
    const auto texture = image({{red, green}, {blue, white}});
    // Each of the four texels covers a 16 x 16 square between (8, 8) and (40, 40). So (16, 16)
    // lies in the top-left texel and (44, 20) lies outside the quad.
    renderer_->drawTexture(identity, 0xFFFFFFFF, texture, {0, 0, 2, 2}, {8, 8, 32, 32});
    EXPECT_PIXEL_NEAR(readPixel(16, 16), opaque(red), 0);
    EXPECT_PIXEL_NEAR(readPixel(32, 16), opaque(green), 0);
    EXPECT_PIXEL_NEAR(readPixel(16, 32), opaque(blue), 0);
    EXPECT_PIXEL_NEAR(readPixel(32, 32), opaque(white), 0);
    EXPECT_PIXEL_NEAR(readPixel(4, 4), black, 0);
    EXPECT_PIXEL_NEAR(readPixel(44, 20), black, 0);
}

TEST_F(RendererTest, QuadFollowsTheTransform) {
    const auto texture = image({{red, green}, {blue, white}});
    math::Matrix2x3 moved;
    moved.tx = 30;
    moved.ty = 2;
    // Source (1, 0) is white, the image's bottom-right texel, so source y counts up from the
    // bottom row. The 10 x 10 destination shifted by (30, 2) spans x 30 to 40, which leaves x 25
    // unpainted.
    renderer_->drawTexture(moved, 0xFFFFFFFF, texture, {1, 0, 1, 1}, {0, 0, 10, 10});
    EXPECT_PIXEL_NEAR(readPixel(35, 7), opaque(white), 0) << "source (1, 0): bottom right";
    EXPECT_PIXEL_NEAR(readPixel(25, 7), black, 0);
}

TEST_F(RendererTest, AtlasRegionIsFoundThroughItsNode) {
    // The blue row takes the page's first region, so the second image sits at a nonzero offset.
    // Drawing it then shows that the offset is applied.
    const auto before = image({{blue, blue, blue}}, true);
    const auto texture = image({{red, green}, {blue, white}}, true);
    ASSERT_NE(texture->atlasNode, nullptr);
    ASSERT_GT(texture->atlasNode->x + texture->atlasNode->y, 0.0f);
    renderer_->drawTexture(identity, 0xFFFFFFFF, texture, {0, 0, 2, 2}, {8, 8, 32, 32});
    EXPECT_PIXEL_NEAR(readPixel(16, 16), opaque(red), 0);
    EXPECT_PIXEL_NEAR(readPixel(32, 32), opaque(white), 0);
}

TEST_F(RendererTest, ColourTexturesTakeAPremultipliedTint) {
    // (255, 0, 0, 128) reaches OpenGL as (128, 0, 0, 128) and blends by its alpha again.
    fill(solid(white), 0xFF000080);
    // 128 / 255 x 128 is 64.25, so the expected red is 64.
    const int expected = static_cast<int>(std::lround(128.0 / 255.0 * 128.0));
    EXPECT_PIXEL_NEAR(readPixel(10, 10), (Pixel{expected, 0, 0, -1}), 1);
}

TEST_F(RendererTest, AlphaTexturesTakeTheTintAsItIs) {
    // For an alpha texture the tint is not premultiplied. Mask 255 with tint alpha 128 blends red
    // 255 down to 128 once, and mask 64 with opaque green gives 64.
    fill(mask(255), 0xFF000080);
    EXPECT_PIXEL_NEAR(readPixel(10, 10), (Pixel{128, 0, 0, -1}), 1);
    GLTestWindow::clear();
    fill(mask(64), 0x00FF00FF);
    EXPECT_PIXEL_NEAR(readPixel(10, 10), (Pixel{0, 64, 0, -1}), 1);
}

TEST_F(RendererTest, DrawTextureAlphaIsWhiteWithTruncatedAlpha) {
    // Opacity 0.5 gives alpha 127, so white becomes 127 and blends by 127 / 255.
    renderer_->drawTextureAlpha(0.5f, identity, solid(white), {0, 0, 1, 1}, {0, 0, 64, 64});
    // 127 / 255 x 127 is 63.25, which rounds to 63.
    const int expected = static_cast<int>(std::lround(127.0 / 255.0 * 127.0));
    EXPECT_PIXEL_NEAR(readPixel(10, 10), (Pixel{expected, expected, expected, -1}), 1);
}

TEST_F(RendererTest, NineSliceKeepsTheCornersAndStretchesTheMiddle) {
    // Each of the nine parts is a 2 x 2 block. Columns are doubled within the rows below, and
    // every row is pushed twice, giving a 6 x 6 image.
    const Colour topLeft{10, 0, 0, 255}, top{20, 0, 0, 255}, topRight{30, 0, 0, 255};
    const Colour left{0, 10, 0, 255}, middle{0, 20, 0, 255}, right{0, 30, 0, 255};
    const Colour bottomLeft{0, 0, 10, 255}, bottom{0, 0, 20, 255}, bottomRight{0, 0, 30, 255};
    const std::vector<Colour> rows[3] = {
        {topLeft, topLeft, top, top, topRight, topRight},
        {left, left, middle, middle, right, right},
        {bottomLeft, bottomLeft, bottom, bottom, bottomRight, bottomRight}};
    std::vector<std::vector<Colour>> grid;
    for (const auto& row : rows) {
        grid.push_back(row);
        grid.push_back(row);
    }
    const auto texture = image(grid);
    // With the middle {2, 2, 2, 2}, the 2-texel borders stay 2 pixels wide. Corners cover x 8 to
    // 10 and 54 to 56, and y 8 to 10 and 46 to 48. x 11, x 53 and y 45 already fall in the
    // stretched middle, and y 49 is past the 40-high destination.
    renderer_->drawStretchedTexture(identity, 0xFFFFFFFF, texture, {0, 0, 6, 6}, {8, 8, 48, 40},
                                    {2, 2, 2, 2});
    EXPECT_PIXEL_NEAR(readPixel(9, 9), opaque(topLeft), 0);
    EXPECT_PIXEL_NEAR(readPixel(30, 9), opaque(top), 0);
    EXPECT_PIXEL_NEAR(readPixel(54, 9), opaque(topRight), 0);
    EXPECT_PIXEL_NEAR(readPixel(9, 28), opaque(left), 0);
    EXPECT_PIXEL_NEAR(readPixel(11, 45), opaque(middle), 0);
    EXPECT_PIXEL_NEAR(readPixel(53, 28), opaque(middle), 0);
    EXPECT_PIXEL_NEAR(readPixel(55, 28), opaque(right), 0);
    EXPECT_PIXEL_NEAR(readPixel(9, 47), opaque(bottomLeft), 0);
    EXPECT_PIXEL_NEAR(readPixel(30, 46), opaque(bottom), 0);
    EXPECT_PIXEL_NEAR(readPixel(55, 47), opaque(bottomRight), 0);
    EXPECT_PIXEL_NEAR(readPixel(30, 49), black, 0);
}

TEST_F(RendererTest, ClipKeepsDrawsInsideItsRectangle) {
    auto& view = platform::OpenGLView::instance();
    // The clip spans x 16 to 35 and y 8 to 17, so the probes below sit just inside and just
    // outside each edge.
    view.setClip({16, 8, 20, 10});
    fill(solid(white));
    view.disableClip();
    EXPECT_PIXEL_NEAR(readPixel(16, 8), opaque(white), 0);
    EXPECT_PIXEL_NEAR(readPixel(35, 17), opaque(white), 0);
    EXPECT_PIXEL_NEAR(readPixel(15, 10), black, 0);
    EXPECT_PIXEL_NEAR(readPixel(20, 7), black, 0);
    EXPECT_PIXEL_NEAR(readPixel(36, 10), black, 0);
    EXPECT_PIXEL_NEAR(readPixel(20, 18), black, 0);
    fill(solid(green));
    EXPECT_PIXEL_NEAR(readPixel(2, 60), opaque(green), 0) << "the whole window again";
}

TEST_F(RendererTest, DeletedTextureNameIsBoundAgainWhenReused) {
    auto texture = solid(red);
    fill(texture);
    const GLuint name = texture->glName;
    texture.reset();
    // A name handed out again names another texture; the mirror must not skip its binding.
    GLStateMirror::instance().bindTexture(name);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), name);
}

// Counts the active-unit changes that reach OpenGL.
int activeTextureCalls = 0;
// Holds GLEW's own entry so the counting wrapper can forward each call to OpenGL.
PFNGLACTIVETEXTUREPROC realActiveTexture = nullptr;
void GLAPIENTRY countActiveTexture(GLenum unit) {
    ++activeTextureCalls;
    realActiveTexture(unit);
}

TEST_F(RendererTest, RepeatedDrawsOfOneTextureLeaveTheUnitAlone) {
    const auto texture = solid(red);
    // The first fill binds the texture before counting starts, so only the two repeated draws are
    // counted.
    fill(texture);
    realActiveTexture = __glewActiveTexture;
    __glewActiveTexture = countActiveTexture;
    activeTextureCalls = 0;
    fill(texture);
    fill(texture);
    // The real entry is restored before the checks, so later tests call OpenGL directly again.
    __glewActiveTexture = realActiveTexture;
    EXPECT_EQ(activeTextureCalls, 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture->glName);
}

TEST_F(RendererTest, UnbalancedPopsAreCallerErrors) {
    // Popping an empty filter stack or render-target stack is expected to fail an assertion that
    // names the stack.
    EXPECT_DEATH(renderer_->popFilter(), "!filters_.empty\\(\\)");
    EXPECT_DEATH(renderer_->popRenderTarget(), "!renderTargets_.empty\\(\\)");
}

// Filters.

Pixel brightened(const Colour& colour, float brightness) {
    // Mirrors the brightness result the test expects: each texture channel is shifted by
    // brightness - 1 and clamped, and the vertex colour is left out. At 1.5, 200 gives 1.28 and
    // clamps to 255; at 0.8, 50 falls just below 0 and clamps to 0.
    auto channel = [&](png_byte value) {
        const float result = value / 255.0f + (brightness - 1.0f);
        return static_cast<int>(std::lround(std::clamp(result, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(colour[0]), channel(colour[1]), channel(colour[2]), -1};
}

TEST_F(RendererTest, BrightnessFilterAddsOrSubtractsFromTheTextureColour) {
    const Colour colour{200, 100, 50, 255};
    const auto texture = solid(colour);
    for (float brightness : {0.8f, 1.0f, 1.5f}) {
        SCOPED_TRACE(brightness);
        // The filter is fetched by name and its brightness is set before each push.
        auto filter = FilterManager::getFilter("brightness");
        std::static_pointer_cast<BrightnessFilter>(filter)->brightness = brightness;
        GLTestWindow::clear();
        renderer_->pushFilter(filter);
        // A black tint would darken a modulated draw, so matching the plain texture colour shows
        // the tint is ignored.
        fill(texture, 0x000000FF);
        renderer_->popFilter();
        EXPECT_PIXEL_NEAR(readPixel(10, 10), brightened(colour, brightness), 2)
            << "the vertex colour no longer tints";
    }
}

TEST_F(RendererTest, BrightnessFilterKeepsTextureTimesVertexAlpha) {
    auto filter = FilterManager::getFilter("brightness");
    renderer_->pushFilter(filter);
    fill(solid(white), 0xFFFFFF80);
    renderer_->popFilter();
    // A white texture times vertex alpha 128, drawn over the black window, leaves 128 in each
    // channel.
    const int expected = static_cast<int>(std::lround(128.0 / 255.0 * 255.0));
    EXPECT_PIXEL_NEAR(readPixel(10, 10), (Pixel{expected, expected, expected, -1}), 2);
}

int grey(const Colour& colour) {
    // Each channel is lifted into 0.75 to 1 and weighted. For (200, 100, 50) the sum is about
    // 0.060, which times 4 is 0.241, so the grey is 61.
    const float weights[3] = {0.547f, 0.758f, 0.331f};
    float sum = 0.0f;
    for (int channel = 0; channel < 3; ++channel) {
        const float lifted = 0.25f * (colour[channel] / 255.0f) + 0.75f;
        sum += (lifted - 0.5f) * (weights[channel] - 0.5f);
    }
    return static_cast<int>(std::lround(std::clamp(4.0f * sum, 0.0f, 1.0f) * 255.0f));
}

TEST_F(RendererTest, GrayscaleFilterDrawsOneGreyValueAndEmptyStackRestoresPlainTexturing) {
    const Colour colour{200, 100, 50, 255};
    const auto texture = solid(colour);
    // Running twice shows two things: a push after the stack has emptied works again, and each pop
    // returns to plain texturing.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        GLTestWindow::clear();
        renderer_->pushFilter(FilterManager::getFilter("grayscale"));
        fill(texture);
        renderer_->popFilter();
        const int value = grey(colour);
        EXPECT_PIXEL_NEAR(readPixel(10, 10), (Pixel{value, value, value, -1}), 2);

        fill(texture);
        EXPECT_PIXEL_NEAR(readPixel(10, 10), opaque(colour), 1);
    }
}

TEST_F(RendererTest, DefaultFilterModulatesLikeNoFilter) {
    // Only the top filter applies, so default over grayscale draws white tinted green, as if no
    // filter were pushed.
    renderer_->pushFilter(FilterManager::getFilter("grayscale"));
    renderer_->pushFilter(FilterManager::getFilter("default"));
    fill(solid(white), 0x00FF00FF);
    EXPECT_PIXEL_NEAR(readPixel(10, 10), opaque(green), 0);
    renderer_->popFilter();
    renderer_->popFilter();
}

TEST_F(RendererTest, LightenFilterAddsByAlpha) {
    // The window is cleared to grey 50 so the added amount can be read off.
    glClearColor(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->pushFilter(FilterManager::getFilter("lighten"));
    fill(solid(red), 0xFFFFFF80);
    renderer_->popFilter();
    // The premultiplied red 128 weighted by alpha 128 adds 64.
    EXPECT_PIXEL_NEAR(readPixel(10, 10), (Pixel{50 + 64, 50, 50, -1}), 1);
}

TEST_F(RendererTest, FullScreenBrightnessFilterAddsOneAndOne) {
    glClearColor(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->pushFilter(FilterManager::getFilter("fullscreenbrightness"));
    // With one-and-one blending, the premultiplied 100 x 128 / 255 (about 50) adds to the grey 50
    // to give 100.
    fill(solid({100, 100, 100, 255}), 0xFFFFFF80);
    renderer_->popFilter();
    EXPECT_PIXEL_NEAR(readPixel(10, 10), (Pixel{100, 100, 100, -1}), 1);
    // An empty stack blends by source alpha again: 128 x 128 / 255 + 100 x (1 - 128 / 255).
    fill(solid(white), 0xFFFFFF80);
    EXPECT_PIXEL_NEAR(readPixel(10, 10), (Pixel{114, 114, 114, -1}), 1);
}

TEST_F(RendererTest, TopFilterReceivesTheDrawColourAndAppliesBeforeTheDraw) {
    // Counts apply calls. color() comes from the Filter base class.
    struct RecordingFilter : Filter {
        void apply() override { ++applied; }
        int applied = 0;
    };
    auto below = std::make_shared<RecordingFilter>();
    auto top = std::make_shared<RecordingFilter>();
    renderer_->pushFilter(below);
    renderer_->pushFilter(top);
    fill(solid(white), 0x11223344);
    // Only the top filter is applied, once, and it holds the draw colour as given. Pops then
    // return filters last in, first out.
    EXPECT_EQ(top->applied, 1);
    EXPECT_EQ(top->color(), 0x11223344u);
    EXPECT_EQ(below->applied, 0);
    EXPECT_EQ(renderer_->popFilter(), top);
    EXPECT_EQ(renderer_->popFilter(), below);
    EXPECT_EQ(renderer_->filterCount(), 0u);
}

}  // namespace
}  // namespace vantrel::graphics
