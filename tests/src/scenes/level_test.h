#pragma once

#include <memory>

#include "engine/resources/resource_manager.h"
#include "platform/linux/display_mode.h"
#include "scenes/level_scene.h"
#include "support/scratch_file_system.h"

namespace quillmere::test {

// Levels over the game's built data folder, with a sound system on OpenAL's default device
// (its null driver under the test script) and a logical screen of 1280 x 720. Nothing is drawn:
// no OpenGL context is needed.
class LevelTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A level of width x height level pixels (160 to the metre) centred on the origin, as the
    // level builder makes it.
    std::unique_ptr<LevelScene> makeLevel(float width = 2048.0f, float height = 1536.0f);
    // The same with a state machine of its own.
    std::unique_ptr<LevelScene> makeLevel(float width, float height, GameStateMachine& states);

    // Frames of exactly one physics step each.
    static void runSteps(LevelScene& level, int steps);

    std::shared_ptr<vantrel::engine::ResourceManager> resources_;
    GameStateMachine states_;

  private:
    vantrel::platform::DisplayMode previousScreen_;
};

}  // namespace quillmere::test
