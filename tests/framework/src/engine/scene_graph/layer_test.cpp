/*
 * Tests Layer, a Node that renders its children into an offscreen target, together with the
 * renderer's stack of render targets. Each case draws coloured QuadNodes using one white 1 x 1
 * texture and reads back window pixels. draw sends the subtree into the layer's target and leaves
 * framebuffer 0 bound. Only drawComposite puts the target on the screen, using the layer's blend
 * mode, opacity and filter. Further cases check nested targets, clearing on push, target size
 * against the display mode, the part of the target the screen samples, and which GL objects a
 * layer deletes.
 */
#include "engine/scene_graph/layer.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/src/graphics/gl_test_context.h"
#include "graphics/filter.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::graphics {
namespace {

constexpr Pixel black{0, 0, 0, -1};

// Draws one colour over a rectangle of its own space.
class QuadNode : public engine::Node {
  public:
    // The texture is shared with the fixture; rect is in the node's own space.
    QuadNode(std::shared_ptr<Texture> texture, math::Rect rect, std::uint32_t colour)
        : texture_(std::move(texture)), rect_(rect), colour_(colour) {}

    void drawSelf() override {
        // Tints the whole texture by colour and stretches it over rect through the node's matrix.
        Renderer::instance().drawTexture(getMatrix(), colour_, texture_, {0, 0, 1, 1}, rect_);
    }

  private:
    std::shared_ptr<Texture> texture_;
    math::Rect rect_;
    std::uint32_t colour_;
};

GLint boundFramebuffer() {
    // Stays -1 if the query writes nothing.
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    return framebuffer;
}

class LayerTest : public Draw2DTest {
  protected:
    void SetUp() override {
        Draw2DTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // One opaque texel; tinted by each quad's colour, it gives that colour.
        const std::uint8_t opaque[1] = {255};
        white_ = TextureManager::instance().createTexture(
            "", opaque, {.format = 5, .filter = 0, .pack = false}, 1, 1);
    }

    void TearDown() override {
        // The fixture's reference is released before the base tear-down runs.
        white_.reset();
        Draw2DTest::TearDown();
    }

    QuadNode* addQuad(engine::Node& parent, math::Rect rect, std::uint32_t colour) {
        return parent.addChild(std::make_unique<QuadNode>(white_, rect, colour));
    }

    // The whole square test window.
    static math::Rect screen() { return {0, 0, GLTestWindow::size, GLTestWindow::size}; }

    std::shared_ptr<Texture> white_;
};

TEST_F(LayerTest, SubtreeGoesIntoTheLayerAndReachesTheScreenWhenComposited) {
    engine::Node root;
    auto* layer = root.addChild(std::make_unique<Layer>());
    addQuad(*layer, {8, 8, 16, 16}, 0xFF0000FF);
    addQuad(*layer, {32, 40, 8, 8}, 0x00FF00FF);
    root.draw(screen());
    // draw fills only the layer's target. The screen is still black, the default framebuffer is
    // bound again, and no targets are left pushed.
    EXPECT_PIXEL_NEAR(readPixel(12, 12), black, 0) << "nothing on the screen yet";
    EXPECT_EQ(boundFramebuffer(), 0);
    EXPECT_EQ(renderer_->renderTargetCount(), 0u);

    layer->drawComposite();
    // The red quad covers 8..23 on each axis, so 24 is just outside it; green covers x 32..39 and
    // y 40..47.
    EXPECT_PIXEL_NEAR(readPixel(12, 12), (Pixel{255, 0, 0, -1}), 0);
    EXPECT_PIXEL_NEAR(readPixel(23, 23), (Pixel{255, 0, 0, -1}), 0);
    EXPECT_PIXEL_NEAR(readPixel(35, 44), (Pixel{0, 255, 0, -1}), 0);
    EXPECT_PIXEL_NEAR(readPixel(24, 24), black, 0);

    root.draw(screen());
    EXPECT_EQ(root.getChildCount(), 1u) << "drawing twice keeps the layer in its parent";
    EXPECT_EQ(root.getFirstChild(), layer);
}

TEST_F(LayerTest, NestedLayerDrawsIntoItsOwnTargetAndGivesTheOuterOneBack) {
    auto outer = std::make_unique<Layer>();
    auto* inner = outer->addChild(std::make_unique<Layer>());
    addQuad(*inner, {0, 0, 16, 16}, 0xFF0000FF);
    addQuad(*outer, {32, 32, 16, 16}, 0x0000FFFF);
    // Only the outer layer is drawn; the inner one renders into its own target on the way.
    outer->draw(screen());

    outer->drawComposite();
    // The inner layer is never composited into the outer one, so its red stays in the inner
    // target.
    EXPECT_PIXEL_NEAR(readPixel(8, 8), black, 0) << "the inner layer's quad stays in it";
    EXPECT_PIXEL_NEAR(readPixel(40, 40), (Pixel{0, 0, 255, -1}), 0)
        << "drawn into the outer layer after the inner one was popped";
    GLTestWindow::clear();
    inner->drawComposite();
    EXPECT_PIXEL_NEAR(readPixel(8, 8), (Pixel{255, 0, 0, -1}), 0);
    EXPECT_PIXEL_NEAR(readPixel(40, 40), black, 0);
}

TEST_F(LayerTest, PoppingGivesBackTheTargetBelow) {
    Layer first;
    Layer second;
    // Each push binds the pushed target's framebuffer, and each pop rebinds the one below, ending
    // at the screen's framebuffer 0.
    renderer_->pushRenderTarget(first.getTarget());
    EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(first.getTarget().framebuffer()));
    renderer_->pushRenderTarget(second.getTarget());
    EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(second.getTarget().framebuffer()));
    renderer_->popRenderTarget();
    EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(first.getTarget().framebuffer()));
    renderer_->popRenderTarget();
    EXPECT_EQ(boundFramebuffer(), 0);
}

TEST_F(LayerTest, PushingClearsTheTargetToOpaqueBlack) {
    Layer layer;
    renderer_->pushRenderTarget(layer.getTarget());
    renderer_->drawTexture({}, 0xFFFFFFFF, white_, {0, 0, 1, 1}, screen());
    renderer_->popRenderTarget();
    // The second push clears the white drawn after the first, so the composite shows opaque black.
    renderer_->pushRenderTarget(layer.getTarget());
    renderer_->popRenderTarget();
    layer.drawComposite();
    EXPECT_PIXEL_NEAR(readPixel(30, 30), (Pixel{0, 0, 0, 255}), 0);
}

TEST_F(LayerTest, PremultipliedModeFadesByTheCompositeOpacity) {
    Layer layer;
    addQuad(layer, screen(), 0xFF0000FF);
    layer.draw(screen());
    renderer_->drawTexture({}, 0x00FF00FF, white_, {0, 0, 1, 1}, screen());
    layer.setBlendMode(LayerBlendMode::premultiplied);
    layer.setCompositeOpacity(0.5f);
    layer.drawComposite();
    // The layer's red at half opacity over the green screen gives 255 x 0.5, about 128, on each
    // channel, within a tolerance of 1.
    EXPECT_PIXEL_NEAR(readPixel(30, 30), (Pixel{128, 128, 0, -1}), 1);
}

TEST_F(LayerTest, MultiplyModeDarkensTheTargetAndRestoresTheBlendFunction) {
    Layer layer;
    addQuad(layer, {0, 0, 32, 64}, 0xFFFFFFFF);
    layer.draw(screen());
    // Grey at 0x80 covers the screen. The layer is white over x 0..31 and cleared to black
    // elsewhere.
    renderer_->drawTexture({}, 0x808080FF, white_, {0, 0, 1, 1}, screen());
    layer.setBlendMode(LayerBlendMode::multiply);
    layer.drawComposite();
    // Multiplying keeps 128 under white and gives 0 under black.
    EXPECT_PIXEL_NEAR(readPixel(10, 30), (Pixel{128, 128, 128, -1}), 1);
    EXPECT_PIXEL_NEAR(readPixel(50, 30), black, 0);
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    // Compositing in multiply mode must leave the usual alpha blend function set afterwards.
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(LayerTest, CompositeFilterAppliesWithoutTheDrawColour) {
    struct RecordingFilter : Filter {
        void apply() override { ++applied; }
        int applied = 0;
    };
    auto filter = std::make_shared<RecordingFilter>();
    filter->setColor(0x12345678);
    Layer layer;
    layer.setCompositeFilter(filter);
    layer.drawComposite();
    // The filter is applied once and keeps the colour set on it, so compositing does not pass the
    // draw colour to it.
    EXPECT_EQ(filter->applied, 1);
    EXPECT_EQ(filter->color(), 0x12345678u);
}

TEST_F(LayerTest, TargetCoversTheLogicalScreenRoundedUpToPowersOfTwo) {
    platform::currentDisplayMode.width = 1024;
    platform::currentDisplayMode.height = 768;
    Layer layer;
    GLint width = 0;
    GLint height = 0;
    glBindTexture(GL_TEXTURE_2D, layer.getTarget().texture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // 1024 stays 1024, and 768 rounds up to 1024.
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 1024);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, layer.getTarget().framebuffer());
    // The framebuffer built around the texture must be complete.
    EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GL_FRAMEBUFFER_COMPLETE_EXT);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(LayerTest, CompositingShowsOnlyThePartOfTheTargetTheScreenCovers) {
    // A 64 x 48 screen in a 64 x 64 target: texture coordinates reach (1.0, 0.75). The
    // viewport covers the window's bottom 48 rows, so screen row y is window row y + 16.
    platform::currentDisplayMode.height = 48;
    glViewport(0, 0, 64, 48);
    auto& view = platform::OpenGLView::instance();
    // Ending and beginning 2D again picks up the new viewport and display height.
    view.end2D(*renderer_);
    view.begin2D(*renderer_);
    Layer layer;
    addQuad(layer, {0, 0, 64, 12}, 0xFF0000FF);
    addQuad(layer, {0, 36, 64, 12}, 0x0000FFFF);
    layer.draw(screen());
    layer.drawComposite();
    // Red fills screen rows 0..11 and blue rows 36..47, with black between, so only the 48 rows
    // the screen covers reach the window.
    EXPECT_PIXEL_NEAR(readPixel(10, 16 + 0), (Pixel{255, 0, 0, -1}), 0);
    EXPECT_PIXEL_NEAR(readPixel(63, 16 + 11), (Pixel{255, 0, 0, -1}), 0);
    EXPECT_PIXEL_NEAR(readPixel(10, 16 + 12), black, 0);
    EXPECT_PIXEL_NEAR(readPixel(10, 16 + 35), black, 0);
    EXPECT_PIXEL_NEAR(readPixel(10, 16 + 36), (Pixel{0, 0, 255, -1}), 0);
    EXPECT_PIXEL_NEAR(readPixel(10, 16 + 47), (Pixel{0, 0, 255, -1}), 0);
}

TEST_F(LayerTest, LayerDeletesTheTargetItMadeButNotOneItWraps) {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    {
        Layer layer;
        texture = layer.getTarget().texture();
        framebuffer = layer.getTarget().framebuffer();
        EXPECT_EQ(glIsTexture(texture), GL_TRUE);
        EXPECT_EQ(glIsFramebufferEXT(framebuffer), GL_TRUE);
        // Declared second, the wrapper is destroyed first, while the layer's objects still exist.
        Layer wrapper(texture, framebuffer);
    }
    // After both destructors the texture and framebuffer are gone, and the screen target still
    // reports framebuffer 0.
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
    EXPECT_EQ(glIsFramebufferEXT(framebuffer), GL_FALSE);
    EXPECT_EQ(renderer_->screenTarget().framebuffer(), 0u);
}

}  // namespace
}  // namespace vantrel::graphics
