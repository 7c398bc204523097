#include "platform/linux/application/warp_point.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <cmath>

namespace vantrel::platform {

namespace {

// The motions reported to `window` from the request numbered `firstRequest` on.
struct MotionsSince {
    Window window;
    unsigned long firstRequest;
};

Bool isMotionSince(Display*, XEvent* event, XPointer argument) {
    const auto* motions = reinterpret_cast<const MotionsSince*>(argument);
    return event->type == MotionNotify && event->xmotion.window == motions->window &&
           event->xany.serial >= motions->firstRequest;
}

// Takes the motions from Xlib's queue once the server has answered everything sent so far. A
// motion of the player's in the instant between the first warp and that answer goes with them;
// the player's next motion places the cursor again.
void dropMotionsSince(Display* display, MotionsSince motions) {
    XSync(display, False);
    XEvent event;
    while (XCheckIfEvent(display, &event, isMotionSince, reinterpret_cast<XPointer>(&motions))) {
    }
}

}  // namespace

bool moveWarpPointOffWindow(GLFWwindow* window) {
    if (glfwGetWindowAttrib(window, GLFW_FOCUSED) != GLFW_TRUE) {
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    Display* display = glfwGetX11Display();
    const MotionsSince warps{glfwGetX11Window(window), NextRequest(display)};
    // One pixel above and left of the window, where no motion reported to it ends; the pointer
    // goes no further than the screen lets it for the moment before it is put back.
    glfwSetCursorPos(window, -1.0, -1.0);
    XWarpPointer(display, None, warps.window, 0, 0, 0, 0, static_cast<int>(std::floor(x)),
                 static_cast<int>(std::floor(y)));
    // The server reports both warps to the window as motions, which GLFW would hand the game as
    // the player's: a jump of the cursor to the corner and back, a drag with a button held.
    dropMotionsSince(display, warps);
    return true;
}

}  // namespace vantrel::platform
