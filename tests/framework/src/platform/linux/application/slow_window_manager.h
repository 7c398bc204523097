#pragma once

#include <utility>
#include <vector>

struct _XDisplay;
struct GLFWwindow;

namespace vantrel::platform {

// Stands in for a window manager that gives a window the focus some time after the window asks
// for it: it announces itself on the root window as one that takes focus requests, so that GLFW
// asks it instead of taking the focus itself, and answers none; the test gives the focus by hand.
// It also sees the pointer's motions over a window, as any client may, so that the test can tell
// the moves the window's own program made. On the display of DISPLAY; Xlib stays out of the
// header, whose macros clash with the test framework's names.
class SlowWindowManager {
  public:
    SlowWindowManager();
    SlowWindowManager(const SlowWindowManager&) = delete;
    SlowWindowManager& operator=(const SlowWindowManager&) = delete;
    ~SlowWindowManager();

    bool opened() const { return display_ != nullptr; }
    // Gives the window the focus, or takes it to the root window, once the server has done it.
    void giveFocus(GLFWwindow* window);
    void takeFocus();
    // From now on, keeps the pointer's motions over the window.
    void watchMotions(GLFWwindow* window);
    // Where the motions the server has reported since the last call ended, in window pixels.
    std::vector<std::pair<int, int>> takeMotions();

  private:
    _XDisplay* display_;
    unsigned long checkWindow_ = 0;
};

}  // namespace vantrel::platform
