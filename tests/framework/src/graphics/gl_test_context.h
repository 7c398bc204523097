#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

struct GLFWwindow;

namespace vantrel::graphics {

class Renderer;

struct Pixel {
    int red;
    int green;
    int blue;
    int alpha;
};

std::ostream& operator<<(std::ostream& out, const Pixel& pixel);

// Whether every channel is within tolerance of the expected one; an expected alpha below 0
// matches any alpha.
testing::AssertionResult pixelNear(const char* actualText, const char* expectedText,
                                   const char* toleranceText, const Pixel& actual,
                                   const Pixel& expected, int tolerance);

// A hidden window of size x size pixels whose context is current on the calling thread and is
// the view's main context; the logical screen and the window are both that size. Closing it
// first tears down the renderer and the texture manager, which live in its context.
class GLTestWindow {
  public:
    static constexpr int size = 64;

    GLTestWindow();
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;
    ~GLTestWindow();

    bool isOpen() const { return window_ != nullptr; }

    // A hidden window whose context shares objects with the main one, for a loading thread.
    GLFWwindow* sharedContext();

    // Clears the current target to opaque black.
    static void clear();
    // (x, y) counted from the top-left corner, as the 2-D pass counts.
    static Pixel readPixel(int x, int y);

  private:
    GLFWwindow* window_ = nullptr;
    GLFWwindow* sharedWindow_ = nullptr;
};

// Opens a fresh test window in `window`, for a fixture's SetUp to assert on.
testing::AssertionResult openTestWindow(std::optional<GLTestWindow>& window);

class GLTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(openTestWindow(window_)); }
    void TearDown() override { window_.reset(); }

    static Pixel readPixel(int x, int y) { return GLTestWindow::readPixel(x, y); }

    std::optional<GLTestWindow> window_;
};

// A window with the renderer made and the 2-D pass of the view pushed.
class Draw2DTest : public GLTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    Renderer* renderer_ = nullptr;
};

}  // namespace vantrel::graphics

#define EXPECT_PIXEL_NEAR(actual, expected, tolerance) \
    EXPECT_PRED_FORMAT3(::vantrel::graphics::pixelNear, actual, expected, tolerance)
