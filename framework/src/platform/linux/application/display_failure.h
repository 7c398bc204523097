#pragma once

namespace vantrel::platform {

// The exit status of a program whose display went away or refused one of its requests.
inline constexpr int displayFailureStatus = 1;

// When the X server goes away, Xlib calls its I/O error handler on whichever thread noticed and
// then exits the process, while the engine thread still runs frames and static objects are
// destroyed under it. Returning from the handler is no better: Xlib has torn the connection's
// buffers down and the next request writes through a null pointer; nor is parking the thread,
// since Xlib keeps other threads waiting for it. A request the server refuses (the window
// destroyed by another client, say) is no better: Xlib's default error handler calls exit() on
// the thread that read the error, and the exit-time destructors wait for good on the threads
// held inside Xlib or the engine. So the handlers installed here end the program themselves, in
// order: the engine is asked to quit and its thread's body awaited (or, when the handler runs on
// the engine thread, that thread is stopped there, between two game updates), the engine kept
// from being destroyed meanwhile; a thread that meets the loss or an error afterwards waits in
// the handler, and the engine thread waiting there counts as stopped. Then what happened is
// logged and the process ends with displayFailureStatus through logging::stopAtOnce, which says
// the last words, leaving the windows and static objects alone. Main thread, after glfwInit.
void installDisplayFailureHandlers();

}  // namespace vantrel::platform
