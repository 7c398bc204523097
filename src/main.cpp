#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "logging/log.h"
#include "platform/linux/application/close_command.h"
#include "platform/linux/application/display_switch.h"
#include "platform/linux/application/system_services.h"
#include "platform/linux/application/vantrel_application.h"
#include "platform/linux/file_system.h"
#include "platform/linux/folder_lock.h"
#include "platform/linux/standard_descriptors.h"
#include "profile/save_game.h"
#include "states/game_fsm.h"

int main() {
    // Before anything is opened: a closed standard descriptor would go to the next file opened (the
    // display's connection among them), and the log's lines would be written into it.
    vantrel::platform::openClosedStandardDescriptors();
    // A closed output must not end the game: a pipe whose reader has gone, or the terminal it was
    // started from closed under it (a hang-up). Its writes fail instead, and the lines are lost.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);

    // Without its data the game has no screen to show: better a clear stop than a blank window.
    const std::string dataFolder = vantrel::platform::defaultDataFolder();
    if (const std::optional<std::string> problem =
            vantrel::platform::dataFolderProblem(dataFolder)) {
        VANTREL_LOG(logFATAL) << "Cannot start: the data folder " << dataFolder << " " << *problem;
        return EXIT_FAILURE;
    }

    if (!vantrel::platform::canOpenDisplay()) {
        VANTREL_LOG(logFATAL) << "Cannot start: no display could be opened (DISPLAY is "
                              << (std::getenv("DISPLAY") != nullptr ? "unreachable" : "not set")
                              << "); to run without a screen, start it under a virtual one: "
                                 "xvfb-run -a "
                              << vantrel::platform::executablePath();
        return EXIT_FAILURE;
    }

    // A second copy on the same folder would write its save over this one's; it stops before it
    // opens a window over this one's.
    const std::string userFolder = vantrel::platform::userDataFolder();
    const vantrel::platform::FolderLock userFolderLock(userFolder);
    if (userFolderLock.heldElsewhere()) {
        VANTREL_LOG(logFATAL) << "Cannot start: the game is already running with the folder "
                              << userFolder;
        return EXIT_FAILURE;
    }

    vantrel::platform::installCloseSignalHandlers();
    std::unique_ptr<vantrel::platform::VantrelApplication> application;
    try {
        application = std::make_unique<vantrel::platform::VantrelApplication>();
    } catch (const vantrel::platform::WindowStartError& error) {
        VANTREL_LOG(logFATAL) << "Cannot start: " << error.what();
        return EXIT_FAILURE;
    }

    // The data folder beside the executable; the sound files are looked up through it too.
    auto resources = std::make_shared<vantrel::engine::ResourceManager>();
    vantrel::engine::Engine& engine = vantrel::engine::Engine::create(
        std::make_unique<vantrel::engine::SystemServices>(resources), resources);
    // Made on the engine thread during start-up, which then enters its root.
    engine.setStateMachineFactory([] {
        return std::make_unique<tav::FSM>(
            SaveGame::instance(),
            tav::FrontEndServices{.setDisplayMode = &vantrel::platform::setDisplayMode,
                                  .displayModes = &vantrel::platform::systemDisplayModes,
                                  .windowSize = [] { return vantrel::platform::windowSize; },
                                  .quit = &vantrel::platform::quitApplication});
    });
    // No OpenGL context is current on this thread: the engine thread makes the main one current.
    engine.start();
    application->run();

    // The close command: the engine finishes its frame and shuts down; it is joined before the
    // windows go and before static destructors run.
    engine.requestQuit();
    vantrel::engine::Engine::destroyInstance();
    return 0;
}
