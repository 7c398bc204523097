#include "platform/linux/application/system_services.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "framework/src/graphics/gl_test_context.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "platform/linux/mouse_cursor.h"

namespace vantrel::engine {
namespace {

using graphics::Pixel;

class SystemServicesTest : public graphics::GLTest {
  protected:
    void TearDown() override {
        platform::mouseCursor.texture.reset();
        GLTest::TearDown();
    }

    SystemServices services_{nullptr};
};

TEST_F(SystemServicesTest, CursorIsDrawnAtItsPositionInItsOwnSize) {
    services_.startRenderer();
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
    cursor = platform::mouseCursor.texture;

    services_.stopTextures();
    EXPECT_EQ(platform::mouseCursor.texture, nullptr);
    EXPECT_TRUE(cursor.expired());
}

}  // namespace
}  // namespace vantrel::engine
