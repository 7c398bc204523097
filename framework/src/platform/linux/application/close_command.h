#pragma once

namespace vantrel::platform {

// The system close command (the window's close button, Alt+F4, SIGINT, SIGTERM) and the game's
// own way out both end the main thread's event loop. Signals only set a flag that the loop reads.
void installCloseSignalHandlers();

// Any thread but a signal handler: asks the event loop to end and wakes it.
void requestClose();
// Main thread: whether a close was requested since the last call, which clears the request.
bool takeCloseRequest();

// The game's way out (the main menu's quit button), on the engine thread: the engine quits at
// the end of the current frame and the event loop ends.
void quitApplication();

}  // namespace vantrel::platform
