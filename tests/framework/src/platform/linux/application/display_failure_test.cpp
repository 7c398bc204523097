#include "platform/linux/application/display_failure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/runtime/engine.h"
#include "engine/runtime/idle_services.h"
#include "engine/runtime/state_machine.h"
#include "logging/last_words.h"
#include "logging/log.h"
#include "refused_request.h"

namespace vantrel::platform {
namespace {

// A state machine whose states' exit, at the engine's shutdown, runs a call on the engine thread.
class ExitingMachine final : public engine::StateMachine {
  public:
    explicit ExitingMachine(std::function<void()> atExit) : atExit_(std::move(atExit)) {}
    void enterRoot() override {}
    void update() override {}
    void draw() override {}
    void handleEvent(input::InputEvent&) override {}
    void processRequests() override {}
    void popAll() override { atExit_(); }

  private:
    std::function<void()> atExit_;
};

// A failure of the display met while the engine runs: what the engine thread does at shutdown
// (which only the ending asks for), what the test's thread does, and the whole error stream.
struct Failure {
    const char* what;
    std::function<void()> atShutdown;
    std::function<void()> meanwhile;
    std::string errors;
};

// In the death test's child: the handlers, a running engine, then the failure.
void meet(const Failure& failure) {
    installDisplayFailureHandlers();
    engine::Engine& engine =
        engine::Engine::create(std::make_unique<engine::IdleServices>(), /*resources=*/nullptr);
    engine.setStateMachineFactory(
        [&failure] { return std::make_unique<ExitingMachine>(failure.atShutdown); });
    engine.start();
    failure.meanwhile();
}

// A thread that meets a refused request and waits in the handler for good.
void meetRefusedRequestAside() {
    std::thread(meetRefusedRequest).detach();
}

// Holds the calling thread for good, as Xlib holds a thread behind one that waits in its handler.
[[noreturn]] void holdForGood() {
    for (;;) {
        pause();
    }
}

// The ending waits exactly for the engine: its thread's body has returned, or it waits in the
// handler, or it met the failure first. Once only, however many threads meet a failure, and no
// engine is destroyed under it.
TEST(DisplayFailureTest, TheProgramEndsOnceTheEngineHasStopped) {
    const std::string stopping =
        "^\\[ERROR - [^\n]*\\] The display refused request 4\\.0 with BadWindow \\(invalid "
        "Window parameter\\): stopping the engine\n";
    const std::string ends = "; the program ends\n$";
    const std::string stopped = "\\[ERROR - [^\n]*\\] The engine has stopped" + ends;
    const std::string stillHeld =
        "\\[ERROR - [^\n]*\\] The engine is still held \\(inside the display library\\)" + ends;
    // Set on the engine thread at its shutdown, which only the ending asks for.
    std::promise<void> shutdownBegun;
    const Failure failures[] = {
        {"the engine shuts down", [] { VANTREL_LOG(logINFO) << "the states exit"; },
         meetRefusedRequest, stopping + "\\[INFO - [^\n]*\\] the states exit\n" + stopped},
        {"the engine thread meets a second failure at shutdown", meetRefusedRequest,
         meetRefusedRequest, stopping + stopped},
        // At the close command's shutdown, say: the engine stops where it stands, with no wait
        // for itself, which would end in "still held".
        {"the engine thread meets the first failure", meetRefusedRequest,
         [] {
             engine::Engine::instance().requestQuit();
             holdForGood();
         },
         stopping + stopped},
        // Some other thread (the loading thread, say) waiting in the handler stops no engine.
        {"another thread meets a second failure while the engine is held at shutdown",
         [] {
             meetRefusedRequestAside();
             holdForGood();
         },
         meetRefusedRequest, stopping + stillHeld},
        // Whoever asks for the engine meanwhile (the main thread, to destroy it) waits until the
        // program has ended, however long the engine is held.
        {"the main thread asks for the engine while it is still held at shutdown",
         [&shutdownBegun] {
             shutdownBegun.set_value();
             holdForGood();
         },
         [&shutdownBegun] {
             meetRefusedRequestAside();
             shutdownBegun.get_future().wait();
             const auto engineKept = engine::Engine::lockInstance();
             VANTREL_LOG(logINFO) << "the engine could be destroyed";
             holdForGood();
         },
         stopping + stillHeld},
        // As at the close command, but without asking the engine to quit, so that it is the
        // ending that ends the engine thread while the main thread waits to destroy the engine.
        {"the main thread destroys the engine meanwhile", [] {},
         [] {
             meetRefusedRequestAside();
             engine::Engine::destroyInstance();
             VANTREL_LOG(logINFO) << "the engine is destroyed";
             holdForGood();
         },
         stopping + stopped},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        EXPECT_EXIT(meet(failure), testing::ExitedWithCode(displayFailureStatus), failure.errors);
    }
}

// What must still be done as the program ends (a save kept after a failed write, say) is done once
// the engine has stopped, on whichever thread met the failure, before the status.
TEST(DisplayFailureTest, TheLastWordsAreSaidAsTheProgramEnds) {
    const std::string ends =
        "\\[ERROR - [^\n]*\\] The engine has stopped; the program ends\nthe last words\n$";
    const Failure failures[] = {
        {"the main thread meets it", [] {}, meetRefusedRequest, ends},
        {"the engine thread meets it", meetRefusedRequest,
         [] {
             engine::Engine::instance().requestQuit();
             holdForGood();
         },
         ends},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        EXPECT_EXIT(
            {
                const logging::LastWords words([] { std::fputs("the last words\n", stderr); });
                meet(failure);
            },
            testing::ExitedWithCode(displayFailureStatus), failure.errors);
    }
}

}  // namespace
}  // namespace vantrel::platform
