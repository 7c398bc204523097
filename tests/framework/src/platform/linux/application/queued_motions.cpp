/*
 * Drains the window's MotionNotify events from GLFW's own X connection and counts them, after
 * XSync has brought in every event the server has sent so far.
 */
#include "queued_motions.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

namespace vantrel::platform {

int takeQueuedMotions(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    XSync(display, False);
    int motions = 0;
    XEvent event;
    while (XCheckTypedWindowEvent(display, glfwGetX11Window(window), MotionNotify, &event)) {
        ++motions;
    }
    return motions;
}

}  // namespace vantrel::platform
