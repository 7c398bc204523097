/*
 * Builds the shared fixtures for level tests, where each SetUp adds its layer over the scratch
 * file system and each TearDown undoes it in reverse. LevelTest supplies resources, the audio
 * singleton and a fixed logical screen; LevelGLTest adds a test window and builds targets from
 * level prototypes.
 */
#include "level_test.h"

#include <string>

#include "audio/audio_system.h"

namespace quillmere::test {

void LevelTest::SetUp() {
    ScratchFileSystemTest::SetUp();
    // The audio singleton is created from these resources, so it must be destroyed before they are
    // released, as TearDown does.
    resources_ = std::make_shared<vantrel::engine::ResourceManager>(QUILLMERE_DATA_DIR);
    vantrel::audio::AudioSystem::createInstance(resources_);
    // The global display mode is saved here and restored in TearDown, so later tests see their own
    // screen.
    previousScreen_ = vantrel::platform::currentDisplayMode;
    vantrel::platform::currentDisplayMode.width = 1280.0f;
    vantrel::platform::currentDisplayMode.height = 720.0f;
}

void LevelTest::TearDown() {
    vantrel::platform::currentDisplayMode = previousScreen_;
    vantrel::audio::AudioSystem::destroyInstance();
    resources_.reset();
    ScratchFileSystemTest::TearDown();
}

std::unique_ptr<LevelScene> LevelTest::makeLevel(float width, float height) {
    return makeLevel(width, height, states_);
}

std::unique_ptr<LevelScene> LevelTest::makeLevel(float width, float height,
                                                 GameStateMachine& states) {
    // Pixels become metres at kLevelPixelsPerMetre: the default 2048 x 1536 gives 12.8 x 9.6 m, so
    // the rect starts at x -6.4, y 4.8.
    const float metresWide = width / LevelScene::kLevelPixelsPerMetre;
    const float metresHigh = height / LevelScene::kLevelPixelsPerMetre;
    return std::make_unique<LevelScene>(
        vantrel::math::Rect{-metresWide / 2.0f, metresHigh / 2.0f, metresWide, metresHigh},
        resources_, states);
}

void LevelGLTest::SetUp() {
    LevelTest::SetUp();
    ASSERT_TRUE(vantrel::graphics::openTestWindow(window_));
}

void LevelGLTest::TearDown() {
    // The window goes before the level layer tears down audio and resources.
    window_.reset();
    LevelTest::TearDown();
}

std::unique_ptr<ObjectTarget> LevelGLTest::makeTarget(LevelScene& level, ParticleState state,
                                                      int colour, const char* name) {
    const std::unique_ptr<ObjectObstacle> prototype =
        level.getObjectLoader().createObstacle(std::string("targets/") + name);
    EXPECT_NE(prototype, nullptr);
    return std::make_unique<ObjectTarget>(*prototype, state, static_cast<ParticleColor>(colour),
                                          *resources_);
}

}  // namespace quillmere::test
