#pragma once

#include "platform/linux/application/input_translator.h"

struct GLFWwindow;

namespace vantrel::platform {

// Whether a display can be opened, asked quietly before the window is made, so that a run
// without one stops with one line instead of the windowing library's errors.
bool canOpenDisplay();

// The program's window side, on the main thread: GLFW, the fullscreen window "Quillmere" on the
// primary monitor with the main OpenGL context, a hidden 16 x 16 window whose context shares
// objects with it, and the event loop that turns window events into input events and serves the
// main-thread mailbox. Construction leaves no context current, ready for the engine thread.
class VantrelApplication {
  public:
    VantrelApplication();
    VantrelApplication(const VantrelApplication&) = delete;
    VantrelApplication& operator=(const VantrelApplication&) = delete;
    // Only once no other thread uses the contexts: the display mode is restored with the window.
    ~VantrelApplication();

    // The event loop, until the close command; then the mailbox refuses further jobs.
    void run();

    GLFWwindow* window() const { return window_; }
    // The last wheel movement, 120 a notch (see InputTranslator::wheelDelta).
    float wheelDelta() const { return translator_.wheelDelta(); }

  private:
    void createWindows();
    void installCallbacks();

    InputTranslator translator_;
    GLFWwindow* window_ = nullptr;
    GLFWwindow* sharedWindow_ = nullptr;
};

}  // namespace vantrel::platform
