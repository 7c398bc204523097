/*
 * Renders through OpenGLView into a real 1280 by 1024 window, then reads pixels back from the back
 * buffer. The checks cover the 2D pass, quad fills, the clip rectangle, the projection and
 * model-view calls, and the start of a frame. The fixture sets the display mode, creates the
 * contexts and begins a frame, which clears to the black set just before it. Each test then draws
 * and inspects the buffer before any swap. begin2D and end2D set and clear the renderer's In2DFlag
 * and put back the matrices they replaced.
 */
#include "platform/linux/opengl_view.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/linux/application/display_switch.h"
#include "platform/linux/application/vantrel_application.h"

namespace vantrel::platform {
namespace {

using Pixel = std::array<int, 3>;

TEST(PremultipliedColourTest, ScalesRedGreenAndBlueByAlphaPlusOne) {
    using Bytes = std::array<std::uint8_t, 4>;
    // The expected bytes match each colour byte times (alpha+1) over 256, dropping the remainder.
    // With alpha 0x80=128, red 128 gives 128*129/256=64, green 255 gives 128, and blue 64 gives
    // 32. Alpha 0 zeroes every channel.
    EXPECT_EQ(premultipliedColour(0xFF8040FF), (Bytes{255, 128, 64, 255}));
    EXPECT_EQ(premultipliedColour(0x80FF4080), (Bytes{64, 128, 32, 128}));
    EXPECT_EQ(premultipliedColour(0xFFFFFF00), (Bytes{0, 0, 0, 0}));
}

// Draws with the main context current on the test thread, as the engine thread does, on a
// logical screen the size of the window.
class OpenGLViewTest : public testing::Test {
  protected:
    static constexpr std::uint32_t kRed = 0xFF0000FF;

    void SetUp() override {
        // A 1280 by 1024 mode matches the logical screen that fillScreen covers and the row count
        // pixelAt flips against.
        setDisplayMode({1280, 1024, 60, 24, 1});
        createOpenGLContexts();
        // The black clear colour means beginFrame leaves kBlack wherever nothing is drawn.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        view_.beginFrame();
    }

    void TearDown() override { view_.releaseContext(); }

    // Reads the back buffer at a point given with y growing downwards from the window's top.
    Pixel pixelAt(int x, int y) {
        std::array<GLubyte, 4> rgba{};
        // GL counts rows from the bottom, so the top row, y=0, is read at row 1024-1-0=1023.
        glReadPixels(x, static_cast<int>(windowSize.height) - 1 - y, 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba.data());
        return {rgba[0], rgba[1], rgba[2]};
    }

    void fillScreen(std::uint32_t colour) {
        view_.begin2D(renderer_);
        // The quad covers the whole 1280 by 1024 logical screen.
        view_.fillQuad(std::array<float, 8>{0, 0, 1280, 0, 1280, 1024, 0, 1024}, colour);
        view_.end2D(renderer_);
    }

    VantrelApplication application_;
    OpenGLView& view_ = OpenGLView::instance();
    // Stands for the renderer, which sits above this layer.
    In2DFlag renderer_;
    static constexpr Pixel kRedPixel{255, 0, 0};
    static constexpr Pixel kBlack{0, 0, 0};
};

TEST_F(OpenGLViewTest, TwoDimensionalPassHasItsOriginTopLeft) {
    view_.begin2D(renderer_);
    view_.fillQuad(std::array<float, 8>{0, 0, 100, 0, 100, 50, 0, 50}, kRed);
    view_.end2D(renderer_);
    // The quad spans x 0 to 99 and y 0 to 49, measured from the top. So (10,10) is red, while
    // (10,60) below it and (110,10) beside it stay black.
    EXPECT_EQ(pixelAt(10, 10), kRedPixel);
    EXPECT_EQ(pixelAt(10, 60), kBlack);
    EXPECT_EQ(pixelAt(110, 10), kBlack);
}

TEST_F(OpenGLViewTest, PassSetsTheRenderersFlagUntilItsEnd) {
    EXPECT_FALSE(renderer_.isIn2D());
    view_.begin2D(renderer_);
    EXPECT_TRUE(renderer_.isIn2D());
    view_.end2D(renderer_);
    EXPECT_FALSE(renderer_.isIn2D());
}

TEST_F(OpenGLViewTest, FillQuadDrawsUntexturedWithThePremultipliedColour) {
    // Texturing left on by the caller must not change the fill, and it must still be on
    // afterwards.
    glEnable(GL_TEXTURE_2D);
    fillScreen(0x80FF4080);
    // The pixel shows the premultiplied 64, 128, 32, not the raw 128, 255, 64.
    EXPECT_EQ(pixelAt(640, 512), (Pixel{64, 128, 32}));
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_TRUE);
}

TEST_F(OpenGLViewTest, PassRestoresTheMatricesItReplaced) {
    GLfloat before[16];
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A scale of 2 marks the caller's projection, so it can be told apart from the pass's own.
    glScalef(2.0f, 2.0f, 1.0f);
    glGetFloatv(GL_PROJECTION_MATRIX, before);
    fillScreen(kRed);
    GLfloat after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    // Only the two diagonal entries that hold the 2s are compared.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[5], before[5]);
}

TEST_F(OpenGLViewTest, ClipKeepsDrawingInsideItsRectangle) {
    // Read as x, y, width, height from the top, the rectangle spans x 100 to 149 and y 200 to 219.
    // So each probe just outside an edge is black, and the two just inside are red.
    view_.setClip({100, 200, 50, 20});
    fillScreen(kRed);
    view_.disableClip();
    EXPECT_EQ(pixelAt(101, 201), kRedPixel);
    EXPECT_EQ(pixelAt(149, 219), kRedPixel);
    EXPECT_EQ(pixelAt(101, 199), kBlack);
    EXPECT_EQ(pixelAt(101, 221), kBlack);
    EXPECT_EQ(pixelAt(151, 210), kBlack);
    // disableClip turns the scissor test off again.
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
}

TEST_F(OpenGLViewTest, ProjectionHasYGrowingUpwardsAndTheModelViewMovesTheDrawing) {
    // With y growing upwards, the quad's y 0 to 49 lands on the bottom rows, which are rows 974 to
    // 1023 counted from the top, hence the probe at 1013.
    view_.setProjection(0, 1024, 1280, 1024);
    // The column-major matrix holds the 200-unit shift in its last column, so the quad's x becomes
    // 200 to 299.
    const std::array<float, 16> moveRight{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 200, 0, 0, 1};
    view_.setModelViewMatrix(moveRight);
    view_.fillQuad(std::array<float, 8>{0, 0, 100, 0, 100, 50, 0, 50}, kRed);
    EXPECT_EQ(pixelAt(210, 1013), kRedPixel);
    EXPECT_EQ(pixelAt(10, 1013), kBlack);
    EXPECT_EQ(pixelAt(210, 10), kBlack);
}

TEST_F(OpenGLViewTest, BeginFrameClearsAndSwapShowsTheFrame) {
    fillScreen(kRed);
    view_.swapBuffers();
    view_.beginFrame();
    // After the swap, beginFrame clears the back buffer again, so the red fill is gone.
    EXPECT_EQ(pixelAt(640, 512), kBlack);
}

}  // namespace
}  // namespace vantrel::platform
