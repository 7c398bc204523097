#include "platform/linux/application/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/runtime/engine.h"
#include "logging/log.h"

namespace vantrel::platform {
namespace {

// Long enough for a frame and the engine's shutdown; a thread held inside Xlib never ends.
constexpr auto engineStopTimeout = std::chrono::seconds(3);
constexpr auto engineStopPoll = std::chrono::milliseconds(10);

std::atomic<bool> ending{false};
std::atomic<bool> anotherThreadWaits{false};

[[noreturn]] void waitForTheEnd() {
    anotherThreadWaits.store(true);
    for (;;) {
        pause();
    }
}

// Whether the engine is stopped: its thread has ended and is joined, or is the caller, or waits
// in the handler. False when it is still held after the timeout (inside Xlib, which cannot
// finish the request).
bool stopEngine() {
    engine::Engine* engine = engine::Engine::existingInstance();
    if (engine == nullptr || engine->isCurrentThread()) {
        return true;
    }
    engine->requestQuit();
    const auto deadline = std::chrono::steady_clock::now() + engineStopTimeout;
    while (engine->isRunning() && !anotherThreadWaits.load() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(engineStopPoll);
    }
    if (engine->isRunning()) {
        return anotherThreadWaits.load();
    }
    engine->join();
    return true;
}

// Ends the program after `what` happened to the display, as the header says.
[[noreturn]] void endProgram(const std::string& what) {
    if (ending.exchange(true)) {
        waitForTheEnd();
    }
    VANTREL_LOG(logERROR) << what << ": stopping the engine";
    const bool stopped = stopEngine();
    // The save is whole either way: a write the engine thread began is finished by now, and any
    // other writer replaces the file atomically, so ending mid-write keeps the previous save.
    VANTREL_LOG(logERROR) << (stopped ? "The engine has stopped"
                                      : "The engine is still held (inside the display library)")
                          << "; the program ends";
    std::fflush(stdout);
    _exit(displayLostStatus);
}

int onIoError(Display*) {
    endProgram("The connection to the display was lost");
}

int onProtocolError(Display* display, XErrorEvent* error) {
    char reason[256] = {};
    XGetErrorText(display, error->error_code, reason, sizeof reason);
    endProgram("The display refused request " + std::to_string(error->request_code) + "." +
               std::to_string(error->minor_code) + " with " + reason);
}

}  // namespace

void installDisplayLossHandler() {
    XSetIOErrorHandler(onIoError);
    XSetErrorHandler(onProtocolError);
}

}  // namespace vantrel::platform
