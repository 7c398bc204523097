#include "platform/linux/application/close_command.h"

#include <GLFW/glfw3.h>

#include <signal.h>
#include <atomic>

#include "engine/runtime/engine.h"

namespace vantrel::platform {

namespace {

// Written from signal handlers, which may only touch lock-free atomics.
std::atomic<bool> closeRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onCloseSignal(int) {
    closeRequested.store(true);
}

}  // namespace

void installCloseSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    // Other threads' system calls go on; the main loop wakes on its own to read the flag.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void requestClose() {
    closeRequested.store(true);
    glfwPostEmptyEvent();
}

bool takeCloseRequest() {
    return closeRequested.exchange(false);
}

void quitApplication() {
    // The engine shuts down at the end of this frame and the program ends once the main thread
    // has joined it; ending the process here would pull the objects from under both threads.
    if (engine::Engine* engine = engine::Engine::existingInstance()) {
        engine->requestQuit();
    }
    requestClose();
}

}  // namespace vantrel::platform
