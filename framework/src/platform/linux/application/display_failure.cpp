#include "platform/linux/application/display_failure.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/runtime/engine.h"
#include "logging/fatal_stop.h"
#include "logging/log.h"

namespace vantrel::platform {
namespace {

// Long enough for a frame and the engine's shutdown; a thread held inside Xlib never ends.
constexpr auto engineStopTimeout = std::chrono::seconds(3);
constexpr auto engineStopPoll = std::chrono::milliseconds(10);

std::atomic<bool> ending{false};
// Set once the engine thread waits in the handler: it runs no further.
std::atomic<bool> engineThreadWaits{false};

[[noreturn]] void waitForTheEnd() {
    if (engine::Engine::onEngineThread()) {
        engineThreadWaits.store(true);
    }
    for (;;) {
        pause();
    }
}

// Whether the engine is stopped: its thread's body has returned, or the engine thread is the
// caller or waits in the handler. False when it is still held after the timeout (inside Xlib,
// which cannot finish the request). The caller keeps the engine from being destroyed; its thread
// is left to the one join, the main thread's.
bool stopEngine(engine::Engine* engine) {
    if (engine == nullptr || engine::Engine::onEngineThread()) {
        return true;
    }
    engine->requestQuit();
    const auto stopped = [engine] { return !engine->isRunning() || engineThreadWaits.load(); };
    const auto deadline = std::chrono::steady_clock::now() + engineStopTimeout;
    while (!stopped() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(engineStopPoll);
    }
    return stopped();
}

// Ends the program after `what` happened to the display, as the header says.
[[noreturn]] void endProgram(const std::string& what) {
    if (ending.exchange(true)) {
        waitForTheEnd();
    }
    VANTREL_LOG(logERROR) << what << ": stopping the engine";
    // Held to the end: the main thread, shutting down meanwhile, destroys no engine under the wait.
    const auto engineKept = engine::Engine::lockInstance();
    const bool stopped = stopEngine(engine::Engine::existingInstance());
    // The save is whole either way: a write the engine thread began is finished by now, and any
    // other writer replaces the file atomically, so ending mid-write keeps the previous save.
    VANTREL_LOG(logERROR) << (stopped ? "The engine has stopped"
                                      : "The engine is still held (inside the display library)")
                          << "; the program ends";
    logging::stopAtOnce(displayFailureStatus);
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

void installDisplayFailureHandlers() {
    XSetIOErrorHandler(onIoError);
    XSetErrorHandler(onProtocolError);
}

}  // namespace vantrel::platform
