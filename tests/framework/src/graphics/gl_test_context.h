#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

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

// A hidden window whose context is current on the test's thread, with a projection that puts
// vertex (x, y) on window pixel (x, y), y upwards, as glReadPixels counts them. The renderer
// and the texture manager made by a test are torn down after it, before the context.
class GLTest : public testing::Test {
  protected:
    static constexpr int windowSize = 64;

    void SetUp() override;
    void TearDown() override;

    // Clears the current target to opaque black.
    static void clear();
    static Pixel readPixel(int x, int y);

    GLFWwindow* window_ = nullptr;
};

}  // namespace vantrel::graphics

#define EXPECT_PIXEL_NEAR(actual, expected, tolerance) \
    EXPECT_PRED_FORMAT3(::vantrel::graphics::pixelNear, actual, expected, tolerance)
