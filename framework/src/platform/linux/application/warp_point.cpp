#include "platform/linux/application/warp_point.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <cmath>

namespace vantrel::platform {

bool moveWarpPointOffWindow(GLFWwindow* window) {
    if (glfwGetWindowAttrib(window, GLFW_FOCUSED) != GLFW_TRUE) {
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    // One pixel above and left of the window, where no motion reported to it ends; the pointer
    // goes no further than the screen lets it for the moment before it is put back.
    glfwSetCursorPos(window, -1.0, -1.0);
    Display* display = glfwGetX11Display();
    XWarpPointer(display, None, glfwGetX11Window(window), 0, 0, 0, 0,
                 static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    XFlush(display);
    return true;
}

}  // namespace vantrel::platform
