#pragma once

#include "platform/linux/display_mode.h"

namespace vantrel::platform {

// Switches the display and the window to the mode, which becomes the logical screen, and resets
// the viewport and projection of the calling thread's context. Called on the engine thread; the
// switch itself runs on the main thread while this one waits.
void setDisplayMode(const DisplayMode& mode);

// The window fullscreen at width x height, 60 Hz, on the primary monitor.
void resizeWindow(float width, float height);

}  // namespace vantrel::platform
