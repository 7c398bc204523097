#pragma once

#include <memory>
#include <optional>

#include "elements/object_target.h"
#include "engine/resources/resource_manager.h"
#include "framework/src/graphics/gl_test_context.h"
#include "level/level_scene.h"
#include "platform/linux/display_mode.h"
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

    std::shared_ptr<vantrel::engine::ResourceManager> resources_;
    GameStateMachine states_;

  private:
    vantrel::platform::DisplayMode previousScreen_;
};

// The same with the 64 x 64 test window's context current, for what loads images (targets,
// objects with pictures) or draws; the window's size is then the logical screen.
class LevelGLTest : public LevelTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A target copied from "targets/<name>", which wants the pair.
    std::unique_ptr<ObjectTarget> makeTarget(LevelScene& level, ParticleState state, int colour,
                                             const char* name = "target_01");

    std::optional<vantrel::graphics::GLTestWindow> window_;
};

}  // namespace quillmere::test
