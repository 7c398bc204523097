/*
 * Builds the OpenGL harness for graphics tests. GLTestWindow opens a hidden GLFW window, loads
 * GLEW in its context, and points the platform view, display mode and window size at it. Tests
 * then read pixels back through readPixel and compare them with pixelNear. GLTest opens a window
 * per test and fails SetUp when none opens; Draw2DTest also fetches the renderer and wraps each
 * test in the view's 2-D pass.
 */
#include "gl_test_context.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

#include "graphics/renderer.h"
#include "graphics/texture_manager.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/glfw_start.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::graphics {

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
    return out << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ", "
               << pixel.alpha << ")";
}

testing::AssertionResult pixelNear(const char* actualText, const char* expectedText, const char*,
                                   const Pixel& actual, const Pixel& expected, int tolerance) {
    // For example, expected (255, 0, 0, -1) with tolerance 2 matches (254, 1, 0, 0), since a
    // negative alpha skips the alpha check.
    const bool near = std::abs(actual.red - expected.red) <= tolerance &&
                      std::abs(actual.green - expected.green) <= tolerance &&
                      std::abs(actual.blue - expected.blue) <= tolerance &&
                      (expected.alpha < 0 || std::abs(actual.alpha - expected.alpha) <= tolerance);
    if (near) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actualText << " is " << actual << ", expected " << expectedText << " = " << expected
           << " within " << tolerance;
}

GLTestWindow::GLTestWindow() {
    // Each early return leaves window_ null, so isOpen is false and openTestWindow reports the
    // failure.
    if (!vantrel::platform::initGlfwWithRetry()) {
        return;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(size, size, "test", nullptr, nullptr);
    if (window_ == nullptr) {
        return;
    }
    glfwMakeContextCurrent(window_);
    // glewInit needs a current context, so it comes after glfwMakeContextCurrent.
    if (glewInit() != GLEW_OK) {
        glfwDestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    glViewport(0, 0, size, size);
    platform::OpenGLView::instance().attach(window_, nullptr);
    platform::currentDisplayMode.width = size;
    platform::currentDisplayMode.height = size;
    platform::windowSize = {size, size};
    clear();
}

GLTestWindow::~GLTestWindow() {
    TextureManager::destroyInstance();
    Renderer::destroyInstance();
    platform::OpenGLView::instance().detach();
    // Resetting these globals keeps this window's size from leaking into later tests.
    platform::currentDisplayMode = {};
    platform::windowSize = {};
    if (sharedWindow_ != nullptr) {
        glfwDestroyWindow(sharedWindow_);
    }
    if (window_ != nullptr) {
        glfwDestroyWindow(window_);
    }
    glfwTerminate();
}

GLFWwindow* GLTestWindow::sharedContext() {
    if (sharedWindow_ == nullptr) {
        // Created once, on first request, sharing objects with window_.
        sharedWindow_ = glfwCreateWindow(16, 16, "loader", nullptr, window_);
        // Makes the main context current again on this thread, so later GL calls go to it.
        glfwMakeContextCurrent(window_);
    }
    return sharedWindow_;
}

void GLTestWindow::clear() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

Pixel GLTestWindow::readPixel(int x, int y) {
    GLubyte bytes[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, so y = 0 reads row 63. A pack alignment of 1 keeps the
    // single 4-byte pixel unpadded.
    glReadPixels(x, size - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

testing::AssertionResult openTestWindow(std::optional<GLTestWindow>& window) {
    // emplace destroys any earlier window before opening the new one.
    window.emplace();
    if (!window->isOpen()) {
        return testing::AssertionFailure() << "no OpenGL window: run the tests under xvfb-run";
    }
    return testing::AssertionSuccess();
}

void Draw2DTest::SetUp() {
    GLTest::SetUp();
    // When the window failed to open, the renderer is not fetched and renderer_ stays null.
    if (HasFatalFailure()) {
        return;
    }
    renderer_ = &Renderer::instance();
    platform::OpenGLView::instance().begin2D(*renderer_);
}

void Draw2DTest::TearDown() {
    platform::OpenGLView::instance().end2D(*renderer_);
    GLTest::TearDown();
}

}  // namespace vantrel::graphics
