#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

struct GLFWwindow;

namespace vantrel::graphics {

struct Pixel {
    int red;
    int green;
    int blue;
    int alpha;
};

std::ostream& operator<<(std::ostream& out, const Pixel& pixel);

// Whether every channel is within tolerance of the expected one.
testing::AssertionResult pixelNear(const char* actualText, const char* expectedText,
                                   const char* toleranceText, const Pixel& actual,
                                   const Pixel& expected, int tolerance);

// A hidden window whose context is current on the calling thread, with a projection that puts
// vertex (x, y) on window pixel (x, y), y upwards, as glReadPixels counts them. Closing it
// first tears down the renderer and the texture manager, which live in its context.
class GLTestWindow {
  public:
    static constexpr int size = 64;

    GLTestWindow();
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;
    ~GLTestWindow();

    bool isOpen() const { return window_ != nullptr; }

    // Clears the current target to opaque black.
    static void clear();
    static Pixel readPixel(int x, int y);

  private:
    GLFWwindow* window_ = nullptr;
};

class GLTest : public testing::Test {
  protected:
    void SetUp() override {
        window_.emplace();
        ASSERT_TRUE(window_->isOpen()) << "no OpenGL window: run the tests under xvfb-run";
    }
    void TearDown() override { window_.reset(); }

    static Pixel readPixel(int x, int y) { return GLTestWindow::readPixel(x, y); }

    std::optional<GLTestWindow> window_;
};

}  // namespace vantrel::graphics

#define EXPECT_PIXEL_NEAR(actual, expected, tolerance) \
    EXPECT_PRED_FORMAT3(::vantrel::graphics::pixelNear, actual, expected, tolerance)
