/*
 * Moves and reads the pointer on the X server named by DISPLAY through a connection opened at
 * construction and closed at destruction; moveTo waits for the server, so a following position()
 * sees the move.
 */
#include "pointer_hand.h"

#include <X11/Xlib.h>

namespace vantrel::platform {

PointerHand::PointerHand() : display_(XOpenDisplay(nullptr)) {}

PointerHand::~PointerHand() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

void PointerHand::moveTo(int x, int y) {
    XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
    // Without the sync the warp could still sit in Xlib's buffer when the caller checks its
    // effect.
    XSync(display_, False);
}

std::pair<int, int> PointerHand::position() const {
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX, &windowY,
                  &mask);
    return {x, y};
}

}  // namespace vantrel::platform
