/*
 * Tests the Linux system services in three areas: drawing the software cursor from the global
 * mouseCursor's texture and position, releasing that texture when textures stop, and running the
 * engine through a whole session when no sound device can be opened. The drawing tests run on a GL
 * test context. The engine test builds the engine over a scratch data folder and a test window,
 * and a scripted state machine logs each step.
 */
#include "platform/linux/application/system_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "framework/src/graphics/gl_test_context.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "platform/linux/mouse_cursor.h"
#include "support/scratch_file_system.h"

namespace vantrel::engine {
namespace {

using graphics::Pixel;

class SystemServicesTest : public graphics::GLTest {
  protected:
    void TearDown() override {
        // mouseCursor is global, so resetting its texture here keeps one test's cursor from being
        // drawn or kept alive in the next; it runs before the base tear-down.
        platform::mouseCursor.texture.reset();
        GLTest::TearDown();
    }

    // Built with a null resource manager, since these tests use only the renderer and texture
    // calls.
    SystemServices services_{nullptr};
};

TEST_F(SystemServicesTest, CursorIsDrawnAtItsPositionInItsOwnSize) {
    services_.startRenderer();
    // Sixteen RGBA pixels, 4 x 4, each with red and alpha at 255 and green and blue at 0.
    const std::array<std::uint8_t, 4 * 4 * 4> red = [] {
        std::array<std::uint8_t, 4 * 4 * 4> pixels{};
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = 255;
            pixels[i + 3] = 255;
        }
        return pixels;
    }();
    platform::mouseCursor.texture =
        graphics::TextureManager::instance().createTexture("cursor", red.data(), {}, 4, 4);
    platform::mouseCursor.x = 10.0f;
    platform::mouseCursor.y = 20.0f;

    services_.drawMouseCursor();

    constexpr Pixel black{0, 0, 0, 255};
    constexpr Pixel opaqueRed{255, 0, 0, 255};
    // A 4 x 4 image placed at (10, 20) covers x 10 to 13 and y 20 to 23, so (13, 23) is its last
    // pixel and (9, 20), (14, 23) and (13, 24) lie just outside it.
    EXPECT_PIXEL_NEAR(readPixel(10, 20), opaqueRed, 0);
    EXPECT_PIXEL_NEAR(readPixel(13, 23), opaqueRed, 0);
    EXPECT_PIXEL_NEAR(readPixel(9, 20), black, 0);
    EXPECT_PIXEL_NEAR(readPixel(14, 23), black, 0);
    EXPECT_PIXEL_NEAR(readPixel(13, 24), black, 0);
}

TEST_F(SystemServicesTest, NoCursorImageDrawsNothing) {
    services_.startRenderer();
    services_.drawMouseCursor();
    EXPECT_PIXEL_NEAR(readPixel(0, 0), (Pixel{0, 0, 0, 255}), 0);
}

TEST_F(SystemServicesTest, TexturesStopWithTheCursorImageReleased) {
    services_.startRenderer();
    const std::uint8_t alpha[4] = {255, 255, 255, 255};
    std::weak_ptr<graphics::Texture> cursor;
    platform::mouseCursor.texture =
        graphics::TextureManager::instance().createTexture("cursor", alpha, {.format = 5}, 2, 2);
    // The weak pointer owns nothing, so its expiry after stopTextures shows that no owner kept the
    // texture.
    cursor = platform::mouseCursor.texture;

    services_.stopTextures();
    EXPECT_EQ(platform::mouseCursor.texture, nullptr);
    EXPECT_TRUE(cursor.expired());
}

// The engine on the system's services with a sound device that cannot be opened, over a scratch
// data folder and a test window.
class SilentEngineTest : public test::ScratchFileSystemTest {
  protected:
    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        ASSERT_TRUE(graphics::openTestWindow(window_));
    }

    void TearDown() override {
        // The engine is destroyed while the window it drew to still exists.
        Engine::destroyInstance();
        window_.reset();
        ScratchFileSystemTest::TearDown();
    }

    std::optional<graphics::GLTestWindow> window_;
};

// Start-up does not fail: the audio system logs the missing device and runs silent, and the
// frames, a display change's pause and resume, the cache purge and shutdown all go through it.
TEST_F(SilentEngineTest, WithoutASoundDeviceTheGameRunsOnTheSilentAudioSystem) {
    auto resources = std::make_shared<ResourceManager>(dataFolder_.string());
    Engine& engine = Engine::create(
        std::make_unique<SystemServices>(resources, "no such OpenAL device"), resources);
    std::vector<std::string> log;
    auto machine = std::make_unique<test::ScriptedStateMachine>(log);
    std::shared_ptr<audio::AudioSource> music;
    machine->onEnterRoot = [&] {
        audio::AudioSystem& audio = audio::AudioSystem::instance();
        EXPECT_TRUE(audio.isSilent());
        audio.playMusic("audio/music/theme.wav");
        music = audio.getMusicSource();
    };
    // Every frame pauses and resumes, as a display change does; frame 1 also schedules the cache
    // purge.
    machine->onUpdate = [&](int frame) {
        engine.pause();
        engine.resume();
        if (frame == 1) {
            engine.schedulePurgeCaches();
        }
    };
    machine->onRequests = [&](int frame) {
        if (frame == 3) {
            engine.requestQuit();
        }
    };
    engine.setStateMachineFactory([&machine] { return std::move(machine); });

    // Captures stderr so that the audio system's report of the failed open can be searched.
    testing::internal::CaptureStderr();
    engine.run();
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find("AudioSystem(): alcOpenDevice failed!"), std::string::npos) << errors;
    EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "pop all"), 1);
    ASSERT_NE(music, nullptr);
    // Shutdown took the audio system down, which pauses the music.
    EXPECT_EQ(music->getState(), audio::AudioSourceState::paused);
}

}  // namespace
}  // namespace vantrel::engine
