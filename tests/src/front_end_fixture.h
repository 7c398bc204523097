#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/resource_manager.h"
#include "framework/src/graphics/gl_test_context.h"
#include "fsm/ui_scene_state.h"
#include "input/input_event.h"
#include "logging/last_words.h"
#include "pages/front_end.h"
#include "platform/linux/display_mode.h"
#include "profile/save_game.h"

namespace tav {
class FSM;
}  // namespace tav

namespace tav::test {

// The display's modes, as a test chooses them.
class ListedDisplayModes final : public vantrel::platform::DisplayModeProvider {
  public:
    std::span<const vantrel::platform::DisplayMode> modes() const override { return modes_; }
    void add(float width, float height, std::uint16_t hertz = 60) {
        modes_.push_back({.width = width,
                          .height = height,
                          .refreshRate = hertz,
                          .bitsPerPixel = 32,
                          .valid = 1});
    }
    void clear() { modes_.clear(); }

  private:
    std::vector<vantrel::platform::DisplayMode> modes_;
};

// The game's own data folder as the build made it, a scratch write folder for the save, an
// engine on scripted services (one frame of 1/60 s per clock reading, run on the test's thread),
// an OpenGL window and the silent audio system. The game's process-wide objects are reset
// afterwards.
class FrontEndTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // What the pages need that the start-up state would give them: the 1024 x 768 design on a
    // screen of its size, the game's own widgets and the buttons' shared sounds.
    static void preparePages();

    // What the shell would do, recorded: the display mode becomes the logical screen. The
    // display offers the modes of `offered_` (none unless the test adds them); the window was
    // made at `windowSize_`.
    FrontEndServices recordingServices();

    // The save as the next start of the game reads it from the write folder.
    SaveGameRecord storedSave() const;

    // For a test whose game ends at once (a fatal stop, in a death test): last words, said after
    // the save's own, that write to the error stream one line of what `describe` makes of the
    // save file's record, read straight from the file (no save may be made while last words are
    // said), or "no whole save file".
    vantrel::logging::LastWords storedSaveWords(
        std::function<std::string(const SaveGameRecord&)> describe) const;

    // Makes the game's state machine at start-up and runs frames until `stop` answers true at the
    // end of a frame (after its requests), or the frame limit; returns the frames run. Every
    // state exits afterwards, as at the engine's shutdown.
    int play(const std::function<bool(FSM&, int frame)>& stop, int frameLimit = 2000);

    // The menu group's page of that state name, which must be there.
    static vantrel::fsm::GameState& menuPage(FSM& fsm, std::string_view name);
    // Its scene; the page must show a scene of that class.
    template <class Scene>
    static Scene& pageScene(FSM& fsm, std::string_view name) {
        return dynamic_cast<vantrel::fsm::UISceneState<Scene>&>(menuPage(fsm, name)).scene();
    }

    // The names of the menu group's stack, bottom first.
    static std::vector<std::string> menuStack(FSM& fsm);

    // A state request as its kind and target, to compare queued requests with.
    using Request = std::pair<vantrel::fsm::FSMRequestType, std::uint32_t>;
    static Request request(vantrel::fsm::FSMRequestType kind, std::string_view state);
    // The requests queued on the machine and not carried out yet, in order.
    static std::vector<Request> queuedRequests(const GameFSM& fsm);
    // Queues a pointer press and release at the point, delivered in the next frame.
    static void queueClick(float x, float y);
    static void queueEvent(std::uint32_t type, float x, float y, std::uint32_t key = 0);

    // XDG_DATA_HOME: the write folder is its "Quillmere".
    std::filesystem::path root_;
    std::optional<std::string> previousXdgDataHome_;
    std::shared_ptr<vantrel::engine::ResourceManager> resources_;
    std::vector<std::string> serviceLog_;
    std::optional<vantrel::graphics::GLTestWindow> window_;
    std::unique_ptr<SaveGame> save_;
    std::vector<vantrel::platform::DisplayMode> displayModes_;
    int quits_ = 0;
    vantrel::platform::Size windowSize_{1024.0f, 768.0f};
    ListedDisplayModes offered_;
};

}  // namespace tav::test
