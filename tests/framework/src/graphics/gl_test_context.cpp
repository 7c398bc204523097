#include "gl_test_context.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

#include "graphics/renderer.h"
#include "graphics/texture_manager.h"

namespace vantrel::graphics {

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
    return out << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ", "
               << pixel.alpha << ")";
}

testing::AssertionResult pixelNear(const char* actualText, const char* expectedText, const char*,
                                   const Pixel& actual, const Pixel& expected, int tolerance) {
    const bool near = std::abs(actual.red - expected.red) <= tolerance &&
                      std::abs(actual.green - expected.green) <= tolerance &&
                      std::abs(actual.blue - expected.blue) <= tolerance &&
                      std::abs(actual.alpha - expected.alpha) <= tolerance;
    if (near) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actualText << " is " << actual << ", expected " << expectedText << " = " << expected
           << " within " << tolerance;
}

void GLTest::SetUp() {
    ASSERT_EQ(glfwInit(), GLFW_TRUE) << "no display: run the tests under xvfb-run";
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(windowSize, windowSize, "test", nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    glfwMakeContextCurrent(window_);
    ASSERT_EQ(glewInit(), GLEW_OK);

    glViewport(0, 0, windowSize, windowSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, windowSize, 0, windowSize, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLTest::TearDown() {
    TextureManager::destroyInstance();
    Renderer::destroyInstance();
    if (window_ != nullptr) {
        glfwDestroyWindow(window_);
    }
    glfwTerminate();
}

void GLTest::clear() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

Pixel GLTest::readPixel(int x, int y) {
    GLubyte bytes[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace vantrel::graphics
