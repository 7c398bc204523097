#include "refused_request.h"

#include <X11/Xlib.h>

namespace vantrel::platform {

void meetRefusedRequest() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    // An id of the connection's own that names nothing yet.
    XDestroyWindow(display, XAllocID(display));
    XSync(display, False);
    XCloseDisplay(display);
}

}  // namespace vantrel::platform
