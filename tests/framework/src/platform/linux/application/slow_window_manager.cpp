/*
 * Acts as a window manager on its own X connection. The constructor publishes a
 * _NET_SUPPORTING_WM_CHECK window and a _NET_SUPPORTED list that names only _NET_ACTIVE_WINDOW,
 * and the other methods set focus on GLFW's windows and watch them from outside. Each request is
 * followed by XSync, so the server has applied it before the call returns. Motions are selected on
 * this connection, so they queue here, and takeMotions drains them.
 */
#include "slow_window_manager.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vantrel::platform {

namespace {

void setWindowProperty(Display* display, Window on, const char* name, Window value) {
    // Format 32 with one item writes the single Window id; Xlib passes 32-bit items as longs,
    // which matches Window's type.
    XChangeProperty(display, on, XInternAtom(display, name, False), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

}  // namespace

SlowWindowManager::SlowWindowManager() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        return;
    }
    // The announcement of the window-manager conventions: a window naming itself, named from
    // the root, and the list of what the manager takes, here the request for the focus.
    const Window root = DefaultRootWindow(display_);
    // A 1 x 1 window that is never mapped, kept for the object's lifetime; closing the connection
    // frees it.
    checkWindow_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
    setWindowProperty(display_, checkWindow_, "_NET_SUPPORTING_WM_CHECK", checkWindow_);
    setWindowProperty(display_, root, "_NET_SUPPORTING_WM_CHECK", checkWindow_);
    const Atom supported = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    XChangeProperty(display_, root, XInternAtom(display_, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&supported), 1);
    XSync(display_, False);
}

SlowWindowManager::~SlowWindowManager() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

void SlowWindowManager::giveFocus(GLFWwindow* window) {
    XSetInputFocus(display_, glfwGetX11Window(window), RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

void SlowWindowManager::takeFocus() {
    XSetInputFocus(display_, DefaultRootWindow(display_), RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

void SlowWindowManager::watchMotions(GLFWwindow* window) {
    // Selecting on another client's window adds this connection's mask alongside GLFW's own.
    XSelectInput(display_, glfwGetX11Window(window), PointerMotionMask);
    XSync(display_, False);
}

std::vector<std::pair<int, int>> SlowWindowManager::takeMotions() {
    XSync(display_, False);
    std::vector<std::pair<int, int>> motions;
    XEvent event;
    // Takes motions for any window selected on this connection, without blocking once the queue is
    // empty.
    while (XCheckTypedEvent(display_, MotionNotify, &event)) {
        motions.emplace_back(event.xmotion.x, event.xmotion.y);
    }
    return motions;
}

}  // namespace vantrel::platform
