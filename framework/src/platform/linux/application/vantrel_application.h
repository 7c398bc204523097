#pragma once

#include <memory>
#include <stdexcept>

#include "platform/linux/application/input_translator.h"

struct GLFWwindow;

namespace vantrel::platform {

// Whether a display can be opened, asked quietly before the window is made, so that a run
// without one stops with one line instead of the windowing library's errors. Like the window's
// own start, it tries a few times, so that a server's reset is not taken for a missing display.
bool canOpenDisplay();

// A step of making the window side that failed; the message says what is missing, in one line.
class WindowStartError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The program's window side, on the main thread: GLFW, the fullscreen window "Quillmere" on the
// primary monitor with the main OpenGL context, a hidden 16 x 16 window whose context shares
// objects with it, and the event loop that turns window events into input events and serves the
// main-thread mailbox. Construction leaves no context current, ready for the engine thread. It
// throws a WindowStartError, having undone its earlier steps, when GLFW cannot start, a window or
// context cannot be made, or the OpenGL behind them lacks what the renderer needs.
class VantrelApplication {
  public:
    VantrelApplication();
    VantrelApplication(const VantrelApplication&) = delete;
    VantrelApplication& operator=(const VantrelApplication&) = delete;
    // Only once no other thread uses the contexts: the display mode is restored with the window.
    ~VantrelApplication();

    // The event loop, until the close command; then the mailbox refuses further jobs.
    void run();

    GLFWwindow* window() const { return window_.get(); }
    // The last wheel movement, 120 a notch (see InputTranslator::wheelDelta).
    float wheelDelta() const { return translator_.wheelDelta(); }

  private:
    // GLFW from glfwInit to glfwTerminate.
    class GlfwLibrary {
      public:
        GlfwLibrary();
        GlfwLibrary(const GlfwLibrary&) = delete;
        GlfwLibrary& operator=(const GlfwLibrary&) = delete;
        ~GlfwLibrary();
    };
    struct WindowDestroyer {
        void operator()(GLFWwindow* window) const;
    };
    using Window = std::unique_ptr<GLFWwindow, WindowDestroyer>;

    void createWindows();
    void installCallbacks();

    // Declared in the order of making: the windows go before GLFW ends.
    GlfwLibrary glfw_;
    InputTranslator translator_;
    Window window_;
    Window sharedWindow_;
};

}  // namespace vantrel::platform
