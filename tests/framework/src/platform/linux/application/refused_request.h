#pragma once

namespace vantrel::platform {

// Asks the server of DISPLAY, on a connection of the caller's own, to destroy a window that does
// not exist (request 4.0), and waits for its answer: the server refuses the request, as it
// refuses a drawing on a window another client destroyed, and Xlib calls its error handler on
// the calling thread. Xlib stays out of the header, whose macros clash with the test
// framework's names.
void meetRefusedRequest();

}  // namespace vantrel::platform
