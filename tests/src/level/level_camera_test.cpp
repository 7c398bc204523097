/*
 * Checks the camera that a LevelScene sets up when activated: a view of 8 by 4.5 metres, a
 * starting zoom equal to the minimum zoom with the camera at the origin, and how zoom and position
 * shape the visible rectangle, the view matrix and the conversions between screen and world
 * points. Each test builds its level with makeLevel from LevelTest and activates it before reading
 * the camera.
 */
#include <gtest/gtest.h>

#include "level/level_scene.h"
#include "level_test.h"

namespace quillmere::test {
namespace {

using LevelCameraTest = LevelTest;

TEST_F(LevelCameraTest, ViewsEightByFourAndAHalfMetresAt1280By720) {
    auto level = makeLevel(2048.0f, 1536.0f);
    level->activate();
    const vantrel::engine::Camera& camera = level->getCamera();
    EXPECT_FLOAT_EQ(camera.getViewWidth(), 8.0f);
    EXPECT_FLOAT_EQ(camera.getViewHeight(), 4.5f);
    EXPECT_FLOAT_EQ(camera.getScale(), 0.75f);
}

TEST_F(LevelCameraTest, TheWholeLevelFitsAtTheMinimumZoom) {
    struct Case {
        float width;
        float height;
        float minimumZoom;
    };
    for (const Case& c : {Case{1280.0f, 720.0f, 1.0f}, Case{2560.0f, 1440.0f, 0.5f},
                          Case{1280.0f, 1440.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        auto level = makeLevel(c.width, c.height);
        level->activate();
        const vantrel::engine::Camera& camera = level->getCamera();
        // The camera starts at its minimum zoom; a level twice 1280 x 720 in both sides halves it
        // to 0.5.
        EXPECT_FLOAT_EQ(camera.getMinimumZoom(), c.minimumZoom);
        EXPECT_FLOAT_EQ(camera.getZoom(), c.minimumZoom);
        EXPECT_FLOAT_EQ(camera.getX(), 0.0f);
        EXPECT_FLOAT_EQ(camera.getY(), 0.0f);
    }
}

TEST_F(LevelCameraTest, VisibleRectangleAndMatrixFollowTheZoom) {
    auto level = makeLevel(2560.0f, 1440.0f);
    level->activate();
    vantrel::engine::Camera& camera = level->getCamera();
    camera.setZoom(1.0f);
    camera.setPosition(2.0f, -1.0f);
    vantrel::math::Rect visible = level->visibleRect();
    // The rectangle's x is its left edge and y its top: 2 - 8/2 = -2 and -1 + 4.5/2 = 1.25.
    EXPECT_FLOAT_EQ(visible.x, -2.0f);
    EXPECT_FLOAT_EQ(visible.y, 1.25f);
    EXPECT_FLOAT_EQ(visible.width, 8.0f);
    EXPECT_FLOAT_EQ(visible.height, 4.5f);

    camera.setZoom(0.5f);
    camera.setPosition(0.0f, 0.0f);
    visible = level->visibleRect();
    // Halving the zoom doubles the view to 16 x 9 metres around the origin, so its corner is -8,
    // 4.5.
    EXPECT_FLOAT_EQ(visible.x, -8.0f);
    EXPECT_FLOAT_EQ(visible.y, 4.5f);
    EXPECT_FLOAT_EQ(visible.width, 16.0f);
    EXPECT_FLOAT_EQ(visible.height, 9.0f);

    camera.setZoom(2.0f);
    camera.setPosition(1.5f, -0.5f);
    float matrix[16];
    camera.getMatrix(matrix);
    // Column-major: the zoom on the diagonal and the translation, minus zoom times position (-2 *
    // 1.5 = -3, -2 * -0.5 = 1), in elements 12 and 13.
    const float expected[16] = {2.0f, 0.0f, 0.0f, 0.0f, 0.0f,  2.0f, 0.0f, 0.0f,
                                0.0f, 0.0f, 1.0f, 0.0f, -3.0f, 1.0f, 0.0f, 1.0f};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(matrix[i], expected[i]) << i;
    }
}

TEST_F(LevelCameraTest, ScreenAndWorldPointsConvertBothWays) {
    auto level = makeLevel(2560.0f, 1440.0f);
    level->activate();
    level->getCamera().setZoom(1.0f);
    const vantrel::engine::Point screen = level->worldToScreen({1.0f, 1.0f});
    // At 160 pixels a metre (1280 over 8), with screen y growing downward: 640 + 160 = 800 and 360
    // - 160 = 200.
    EXPECT_FLOAT_EQ(screen.x, 800.0f);
    EXPECT_FLOAT_EQ(screen.y, 200.0f);
    const vantrel::engine::Point world = level->screenToWorld(screen);
    EXPECT_FLOAT_EQ(world.x, 1.0f);
    EXPECT_FLOAT_EQ(world.y, 1.0f);
}

}  // namespace
}  // namespace quillmere::test
