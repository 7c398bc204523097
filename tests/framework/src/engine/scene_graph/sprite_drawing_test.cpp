/*
 * Renders sprites and node trees into the 64 x 64 GL test window and reads pixels back, checking
 * placement, mirroring, source regions, tint, filters and layers. The fixture builds one 2 x 2
 * texture with a distinct colour in each quarter, so where each colour lands shows how the image
 * was placed. centredSprite gives a 32 x 32 sprite centred on the window, covering 16 to 48 on
 * both axes. quarters samples one point 8 pixels inside each quarter of it. PixelsNear compares
 * those samples with a tolerance of 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene_graph/layer.h"
#include "engine/scene_graph/node.h"
#include "engine/scene_graph/sprite.h"
#include "framework/src/graphics/gl_test_context.h"
#include "graphics/filters.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "platform/linux/opengl_view.h"
#include "upward_view.h"

namespace vantrel::engine {
namespace {

using graphics::GLTestWindow;
using graphics::Pixel;
using test::colourAt;
using test::kArea;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

// Draws in a world with y growing upwards over the 64 x 64 test window, as the level does.
class SpriteDrawingTest : public test::UpwardDrawTest {
  protected:
    void SetUp() override {
        UpwardDrawTest::SetUp();
        // Stops here if the base fixture failed, so no texture is made without its setup.
        if (HasFatalFailure()) {
            return;
        }
        // A 2 x 2 image: red and green on the top row, blue and white below.
        const std::array<std::uint8_t, 16> pixels = {0,   0, 255, 255, 255, 255, 255, 255,
                                                     255, 0, 0,   255, 0,   255, 0,   255};
        // The texture is shared by every sprite the test makes and is released in TearDown.
        quadrants_ = graphics::TextureManager::instance().createTexture(
            "", pixels.data(), {.format = 0, .filter = 0, .pack = false}, 2.0f, 2.0f);
    }

    void TearDown() override {
        // The texture is released before the base fixture's own teardown runs.
        quadrants_.reset();
        UpwardDrawTest::TearDown();
    }

    // A 32 x 32 sprite of the whole image, centred on the window.
    std::unique_ptr<Sprite> centredSprite() const {
        auto sprite = std::make_unique<Sprite>(2.0f, 2.0f, 32.0f, 32.0f, quadrants_);
        // (32, 32) is the middle of the 64 x 64 window.
        sprite->setPosition(32.0f, 32.0f);
        return sprite;
    }

    // The colours of the top-left, top-right, bottom-left and bottom-right quarters.
    static std::vector<Pixel> quarters() {
        // With y growing upwards, y 40 is the upper half and y 24 the lower; each point is 8
        // pixels from the centre.
        return {colourAt(24, 40), colourAt(40, 40), colourAt(24, 24), colourAt(40, 24)};
    }

    std::shared_ptr<graphics::Texture> quadrants_;
};

MATCHER_P(PixelsNear, expected, "") {
    if (arg.size() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < arg.size(); ++i) {
        // Each quarter may differ by up to 2 per channel; the first mismatch is reported by its
        // index.
        if (!graphics::pixelNear("", "", "", arg[i], expected[i], 2)) {
            *result_listener << "quarter " << i << " is " << arg[i];
            return false;
        }
    }
    return true;
}

TEST_F(SpriteDrawingTest, DrawsTheImageUprightCentredOnTheNode) {
    centredSprite()->draw(kArea);
    EXPECT_THAT(quarters(), PixelsNear(std::vector<Pixel>{kRed, kGreen, kBlue, kWhite}));
    // x 12 and 52 lie outside the quad's 16 to 48, so these pixels must stay exactly black.
    EXPECT_PIXEL_NEAR(colourAt(12, 32), kBlack, 0);
    EXPECT_PIXEL_NEAR(colourAt(52, 32), kBlack, 0);
}

TEST_F(SpriteDrawingTest, MirrorsAndShowsItsSourceRegion) {
    auto mirrored = centredSprite();
    mirrored->setFlipX(true);
    mirrored->draw(kArea);
    // Flipping in x swaps left and right in both rows.
    EXPECT_THAT(quarters(), PixelsNear(std::vector<Pixel>{kGreen, kRed, kWhite, kBlue}));

    // Region {1, 0, 1, 1}: the bottom-right texel, stretched over the whole quad.
    GLTestWindow::clear();
    auto corner = centredSprite();
    corner->setSourceRect({1.0f, 0.0f, 1.0f, 1.0f});
    corner->draw(kArea);
    EXPECT_THAT(quarters(), PixelsNear(std::vector<Pixel>{kWhite, kWhite, kWhite, kWhite}));
}

TEST_F(SpriteDrawingTest, MirroredOnBothAxesIsTurnedHalfway) {
    auto both = centredSprite();
    both->setFlipX(true);
    both->setFlipY(true);
    both->draw(kArea);
    const std::vector<Pixel> mirrored = quarters();

    GLTestWindow::clear();
    auto turned = centredSprite();
    turned->setAngle(180.0f);
    turned->draw(kArea);
    EXPECT_THAT(quarters(), PixelsNear(mirrored));
    // Both flips together match a half turn: every colour moves to the opposite corner.
    EXPECT_THAT(mirrored, PixelsNear(std::vector<Pixel>{kWhite, kBlue, kGreen, kRed}));
}

TEST_F(SpriteDrawingTest, FollowsItsParentsTransformAndChangesOfItsOwn) {
    Node root;
    root.setPosition(16.0f, 0.0f);
    auto* sprite = root.addChild(centredSprite());
    sprite->setPosition(16.0f, 32.0f);
    sprite->setScale(0.5f);
    // Root x 16 + sprite x 16 puts the centre at (32, 32), and scale 0.5 makes the quad 16 x 16,
    // spanning 24 to 40.
    root.draw(kArea);
    // A 16 x 16 quad centred on (32, 32).
    EXPECT_PIXEL_NEAR(colourAt(28, 36), kRed, 2);
    EXPECT_PIXEL_NEAR(colourAt(36, 28), kWhite, 2);
    EXPECT_PIXEL_NEAR(colourAt(22, 32), kBlack, 0);

    GLTestWindow::clear();
    root.setPosition(0.0f, 0.0f);
    // With the root back at 0, the centre moves to (16, 32) and the quad spans 8 to 24, so (28,
    // 36) is now black.
    root.draw(kArea);
    EXPECT_PIXEL_NEAR(colourAt(12, 36), kRed, 2);
    EXPECT_PIXEL_NEAR(colourAt(28, 36), kBlack, 0);
}

TEST_F(SpriteDrawingTest, TintIsTheColourWithTheTreesOpacityAsAlpha) {
    Node root;
    root.setOpacity(0.5f);
    auto* sprite = root.addChild(centredSprite());
    sprite->setSourceRect({1.0f, 0.0f, 1.0f, 1.0f});
    sprite->setColor(0xFF000000u);
    // Its visible flag does not hide a sprite.
    sprite->setVisible(false);
    // Drawing from the root gives the sprite the tree's opacity of 0.5.
    root.draw(kArea);

    // Red x alpha 127, premultiplied by the renderer and blended by source alpha over black.
    const int alpha = 127;
    // (255 x 128) >> 8 = 127; then 127 x 127 / 255 = 63 in integer division, so the expected red
    // is 63.
    const int premultiplied = (255 * (alpha + 1)) >> 8;
    EXPECT_PIXEL_NEAR(colourAt(32, 32), (Pixel{premultiplied * alpha / 255, 0, 0, 255}), 2);
}

TEST_F(SpriteDrawingTest, NodesFilterAppliesToItsSubtreeOnly) {
    Node root;
    auto* filtered = root.addChild(std::make_unique<Node>());
    auto brightness = std::make_shared<graphics::BrightnessFilter>();
    brightness->brightness = 0.5f;
    // The filter applies to this node's subtree only.
    filtered->setFilter(brightness);
    auto* dimmed = filtered->addChild(centredSprite());
    dimmed->setSourceRect({1.0f, 0.0f, 1.0f, 1.0f});
    dimmed->setPosition(16.0f, 32.0f);
    auto* plain = root.addChild(centredSprite());
    plain->setSourceRect({1.0f, 0.0f, 1.0f, 1.0f});
    plain->setPosition(48.0f, 32.0f);
    plain->setZ(1.0f);

    root.draw(kArea);
    // The dimmed sprite spans 0 to 32, and a brightness of 0.5 turns its white into 128 grey.
    EXPECT_PIXEL_NEAR(colourAt(8, 32), (Pixel{128, 128, 128, 255}), 2);
    // The plain sprite, at z 1, spans 32 to 64 and keeps full white.
    EXPECT_PIXEL_NEAR(colourAt(56, 32), kWhite, 2);
    // No filter is left active once the draw returns.
    EXPECT_EQ(graphics::Renderer::instance().filterCount(), 0u);
}

TEST_F(SpriteDrawingTest, NodeWithALayerDrawsItsSubtreeThereAndThenCompositesIt) {
    // In the screen pass the layer's texture lands upright; its clear colour is opaque black.
    platform::OpenGLView::instance().begin2D(graphics::Renderer::instance());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    // The window is cleared to blue, so any spot the composited layer covers differs from the
    // untouched background.
    glClear(GL_COLOR_BUFFER_BIT);
    Node root;
    auto* layered = root.addChild(std::make_unique<Node>());
    layered->setLayer(std::make_shared<graphics::Layer>());
    auto* inside = layered->addChild(centredSprite());
    inside->setSourceRect({1.0f, 0.0f, 1.0f, 1.0f});
    inside->setPosition(16.0f, 16.0f);
    inside->setScale(0.5f);
    auto* after = root.addChild(centredSprite());
    after->setSourceRect({1.0f, 0.0f, 1.0f, 1.0f});
    after->setPosition(48.0f, 48.0f);
    after->setScale(0.5f);
    after->setZ(1.0f);

    root.draw(kArea);
    platform::OpenGLView::instance().end2D(graphics::Renderer::instance());
    // The inside sprite spans 8 to 24 at half scale; it is read straight from the window after
    // end2D, not through colourAt.
    EXPECT_PIXEL_NEAR(GLTestWindow::readPixel(16, 16), kWhite, 2);
    // This spot is outside the inside sprite but within the layer, and it shows the layer's opaque
    // black, not the blue clear.
    EXPECT_PIXEL_NEAR(GLTestWindow::readPixel(40, 16), (Pixel{0, 0, 0, 255}), 0);
    EXPECT_PIXEL_NEAR(GLTestWindow::readPixel(48, 48), kWhite, 2);
    // No render target is left active after the draw.
    EXPECT_EQ(graphics::Renderer::instance().renderTargetCount(), 0u);
}

TEST_F(SpriteDrawingTest, WithoutTextureOrOpacityNothingIsDrawn) {
    Sprite empty(2.0f, 2.0f, 32.0f, 32.0f, nullptr);
    empty.setPosition(32.0f, 32.0f);
    empty.draw(kArea);
    auto clear = centredSprite();
    clear->setOpacity(0.0f);
    clear->draw(kArea);
    // Neither a sprite without a texture nor one with zero opacity leaves any pixel behind.
    EXPECT_THAT(quarters(), PixelsNear(std::vector<Pixel>{kBlack, kBlack, kBlack, kBlack}));

    // Given its texture later, the sprite draws where it stands.
    empty.setTexture(quadrants_);
    empty.draw(kArea);
    EXPECT_THAT(quarters(), PixelsNear(std::vector<Pixel>{kRed, kGreen, kBlue, kWhite}));
}

}  // namespace
}  // namespace vantrel::engine
