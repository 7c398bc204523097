#include <memory>

#include "engine/runtime/engine.h"
#include "fsm/empty_state_machine.h"
#include "logging/log.h"
#include "platform/linux/application/close_command.h"
#include "platform/linux/application/vantrel_application.h"

int main() {
    vantrel::platform::installCloseSignalHandlers();
    vantrel::platform::VantrelApplication application;

    vantrel::engine::Engine& engine = vantrel::engine::Engine::instance();
    VANTREL_LOG(logINFO) << "The game's state tree is not built yet: running an empty state "
                            "machine that draws nothing.";
    engine.setStateMachineFactory(
        [] { return std::make_unique<vantrel::fsm::EmptyStateMachine>(); });
    // No OpenGL context is current on this thread: the engine thread makes the main one current.
    engine.start();
    application.run();

    // The close command: the engine finishes its frame and shuts down; it is joined before the
    // windows go and before static destructors run.
    engine.requestQuit();
    vantrel::engine::Engine::destroyInstance();
    return 0;
}
