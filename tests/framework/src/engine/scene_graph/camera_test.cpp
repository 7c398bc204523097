/*
 * Checks Camera: its starting scale, position and zoom limits; clamping of the position within
 * bounds whose y axis runs downward from 0; how setBounds raises the minimum zoom; the glide and
 * its decay after a drag; velocity measured while dragging; and the conversion between world and
 * view, with its matrix. boundedCamera gives an 800 x 600 view over 1000 x 1000 bounds. The
 * expected values follow from the arithmetic traced in the tests' comments.
 */
#include "engine/scene_graph/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/linux/display_mode.h"

namespace vantrel::engine {
namespace {

// One frame of a 60 Hz update, used as the time step in the glide tests.
constexpr float kFrame = 1.0f / 60.0f;

// A camera with an 800 x 600 view over the world x 0..1000, y -1000..0.
Camera boundedCamera() {
    Camera camera({0.0f, 0.0f, 800.0f, 600.0f});
    camera.setBounds({0.0f, 0.0f, 1000.0f, 1000.0f});
    return camera;
}

TEST(CameraTest, StartsCentredOnTheViewUnboundedAtZoomOne) {
    // The scale is read from the display mode when the camera is built. The mode is therefore set
    // only around the constructor and restored before any check.
    const platform::DisplayMode previousMode = platform::currentDisplayMode;
    platform::currentDisplayMode.width = 1280.0f;
    platform::currentDisplayMode.height = 720.0f;
    const Camera camera({0.0f, 0.0f, 8.0f, 4.5f});
    platform::currentDisplayMode = previousMode;

    // 120 x the larger of 8 / 1280 and 4.5 / 720.
    EXPECT_FLOAT_EQ(camera.getScale(), 0.75f);
    // The centre of the 8 x 4.5 view, with y negated.
    EXPECT_EQ(camera.getPosition(), (Point{4.0f, -2.25f}));
    EXPECT_EQ(camera.getZoom(), 1.0f);
    EXPECT_EQ(camera.getMinimumZoom(), 0.05f);
    EXPECT_EQ(camera.getMaximumZoom(), 2.0f);
    EXPECT_EQ(camera.getVelocity(), (Point{0.0f, 0.0f}));
    EXPECT_FALSE(camera.isDragging());
    // Without setBounds, the bounds start at minus half the largest float and span the largest
    // float, so setPosition has nothing to clamp against.
    EXPECT_EQ(camera.getBounds().x, -1.7014117e38f);
    EXPECT_EQ(camera.getBounds().width, 3.4028235e38f);
}

TEST(CameraTest, PositionStaysWithinTheBounds) {
    struct Case {
        Point asked;
        Point expected;
    };
    // Half the view is 400 by 300, so x stays in [400, 600] and y in [-700, -300].
    const Case cases[] = {
        {{500.0f, -500.0f}, {500.0f, -500.0f}},  {{-100.0f, -500.0f}, {400.0f, -500.0f}},
        {{2000.0f, -500.0f}, {600.0f, -500.0f}}, {{500.0f, 100.0f}, {500.0f, -300.0f}},
        {{500.0f, -5000.0f}, {500.0f, -700.0f}}, {{400.0f, -300.0f}, {400.0f, -300.0f}},
    };
    // Each case gets a fresh camera, so every clamp starts from the initial position. The last
    // case sits exactly on the corner and is kept.
    for (const Case& c : cases) {
        Camera camera = boundedCamera();
        camera.setPosition(c.asked.x, c.asked.y);
        EXPECT_EQ(camera.getPosition(), c.expected) << c.asked.x << ", " << c.asked.y;
    }
}

TEST(CameraTest, SetPositionKeepsTheOldPositionAsThePreviousOne) {
    Camera camera = boundedCamera();
    camera.setPosition(450.0f, -450.0f);
    camera.setPosition(500.0f, -500.0f);
    EXPECT_EQ(camera.getPreviousPosition(), (Point{450.0f, -450.0f}));
}

TEST(CameraTest, ViewLargerThanTheBoundsAlignsWithTheirRightAndTopEdges) {
    Camera camera({0.0f, 0.0f, 800.0f, 600.0f});
    camera.setBounds({0.0f, 0.0f, 500.0f, 400.0f});
    // The view is wider and taller than the bounds, so the x range runs from 400 down to 100 and y
    // from -100 down to -300. The result lands on the right and top limits.
    camera.setPosition(0.0f, -1000.0f);
    EXPECT_EQ(camera.getPosition(), (Point{100.0f, -300.0f}));
}

TEST(CameraTest, ZoomIsClampedToItsLimitsAndThePositionFollows) {
    Camera camera = boundedCamera();
    camera.setPosition(600.0f, -500.0f);
    camera.setZoom(2.0f);
    EXPECT_EQ(camera.getZoom(), 2.0f);
    // Above the maximum of 2 the zoom stays at 2; below the minimum it becomes the minimum.
    camera.setZoom(5.0f);
    EXPECT_EQ(camera.getZoom(), 2.0f);
    camera.setZoom(0.01f);
    EXPECT_EQ(camera.getZoom(), camera.getMinimumZoom());

    // At zoom 1.25 half the view is 320 wide: x 600 is still inside, 700 is pulled back.
    Camera zoomed = boundedCamera();
    zoomed.setZoom(1.25f);
    zoomed.setPosition(700.0f, -500.0f);
    EXPECT_EQ(zoomed.getX(), 680.0f);
    // Zooming back out re-clamps the position: half the view is 400 again, so x 680 becomes 600.
    zoomed.setZoom(1.0f);
    EXPECT_EQ(zoomed.getX(), 600.0f);
}

TEST(CameraTest, SmallBoundsRaiseTheMinimumZoomToAtLeastOneHalf) {
    // 800 / 0.05 = 16000: bounds of 1000 do not fit at the minimum zoom; 800/1000 = 0.8.
    Camera camera = boundedCamera();
    EXPECT_FLOAT_EQ(camera.getMinimumZoom(), 0.8f);
    EXPECT_EQ(camera.getMaximumZoom(), 2.0f);

    Camera wide({0.0f, 0.0f, 800.0f, 600.0f});
    // The bounds would fit at 800 / 4000 = 0.2, but the minimum is not taken below 0.5.
    wide.setBounds({0.0f, 0.0f, 4000.0f, 4000.0f});
    EXPECT_EQ(wide.getMinimumZoom(), 0.5f);

    Camera tiny({0.0f, 0.0f, 800.0f, 600.0f});
    tiny.setBounds({0.0f, 0.0f, 100.0f, 100.0f});
    // 800 / 100 = 8 is above the maximum of 2, so the maximum is raised to match.
    EXPECT_EQ(tiny.getMinimumZoom(), 8.0f);
    EXPECT_EQ(tiny.getMaximumZoom(), 8.0f);
    // Neither the zoom nor the position moves.
    EXPECT_EQ(tiny.getZoom(), 1.0f);
    EXPECT_EQ(tiny.getPosition(), (Point{400.0f, -300.0f}));

    Camera huge({0.0f, 0.0f, 800.0f, 600.0f});
    huge.setBounds({0.0f, 0.0f, 16000.0f, 12000.0f});
    // 16000 x 12000 fits exactly at 0.05, so the default minimum stays.
    EXPECT_EQ(huge.getMinimumZoom(), 0.05f);
}

TEST(CameraTest, ReleasedDragGlidesAndDecaysUntilItStops) {
    Camera camera({0.0f, 0.0f, 800.0f, 600.0f});
    camera.setVelocity(100.0f, 0.0f);
    float expectedSpeed = 100.0f;
    float expectedX = camera.getX();
    int updates = 0;
    // Each step mirrors the camera. x moves by the speed from before the step, then the speed
    // loses 4 x kFrame of itself, a factor of about 0.933. After 167 such steps, 100 falls to
    // 0.001, where the camera sets the velocity to zero.
    while (camera.getVelocity().x != 0.0f) {
        ASSERT_LT(updates, 1000);
        expectedX += expectedSpeed * kFrame;
        expectedSpeed += expectedSpeed * -4.0f * kFrame;
        camera.update(kFrame);
        ++updates;
        // The step that stops the camera sets the velocity to zero rather than the decayed value,
        // so only the earlier steps are compared.
        if (camera.getVelocity().x != 0.0f) {
            EXPECT_EQ(camera.getVelocity().x, expectedSpeed);
        }
        EXPECT_EQ(camera.getX(), expectedX);
    }
    EXPECT_EQ(updates, 167);
    EXPECT_LE(expectedSpeed, 0.001f);
    const float restingX = camera.getX();
    // At rest, an update leaves x where it was.
    camera.update(kFrame);
    EXPECT_EQ(camera.getX(), restingX);
}

TEST(CameraTest, DraggingMeasuresTheVelocityFromTheMoves) {
    Camera camera({0.0f, 0.0f, 800.0f, 600.0f});
    camera.setVelocity(50.0f, 50.0f);
    // Beginning a drag clears the earlier velocity.
    camera.beginDrag();
    EXPECT_TRUE(camera.isDragging());
    EXPECT_EQ(camera.getVelocity(), (Point{0.0f, 0.0f}));

    camera.setPosition(410.0f, -300.0f);
    camera.update(0.1f);
    // The move of 10 in 0.1 s is 100 per second. The velocity keeps 0.9 of that plus 0.1 of the
    // old velocity of 0, giving 90.
    EXPECT_FLOAT_EQ(camera.getVelocity().x, 90.0f);
    EXPECT_EQ(camera.getVelocity().y, 0.0f);
    // No glide while dragging, and the next frame without a move keeps a tenth.
    EXPECT_EQ(camera.getX(), 410.0f);
    // No move this frame: 0.9 x 0 + 0.1 x 90 = 9.
    camera.update(0.1f);
    EXPECT_FLOAT_EQ(camera.getVelocity().x, 9.0f);
    EXPECT_EQ(camera.getX(), 410.0f);

    camera.endDrag();
    EXPECT_FALSE(camera.isDragging());
    camera.update(0.1f);
    // Once released, the glide moves x by 9 x 0.1 = 0.9 before decaying.
    EXPECT_FLOAT_EQ(camera.getX(), 410.9f);
}

TEST(CameraTest, PushedAgainstABoundLosesItsVelocityOnThatAxisOnly) {
    Camera camera = boundedCamera();
    camera.setPosition(599.0f, -500.0f);
    camera.setVelocity(120.0f, 30.0f);
    // 599 + 120 / 60 = 601 passes the limit of 600, so x is clamped and its velocity cleared. y
    // moves by 0.5, stays inside its range, and its velocity only decays.
    camera.update(kFrame);
    EXPECT_EQ(camera.getX(), 600.0f);
    EXPECT_EQ(camera.getVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(camera.getVelocity().y, 30.0f * (1.0f - 4.0f * kFrame));
}

TEST(CameraTest, ConvertsBetweenWorldAndViewAndGivesTheModelViewMatrix) {
    Camera camera({0.0f, 0.0f, 800.0f, 600.0f});
    camera.setPosition(100.0f, 50.0f);
    camera.setZoom(2.0f);
    // (110 - 100, 40 - 50) = (10, -10), times zoom 2.
    EXPECT_EQ(camera.worldToView({110.0f, 40.0f}), (Point{20.0f, -20.0f}));
    EXPECT_EQ(camera.viewToWorld({20.0f, -20.0f}), (Point{110.0f, 40.0f}));

    float matrix[16];
    camera.getMatrix(matrix);
    // Column-major, with the zoom on the diagonal and the translation in elements 12 and 13: minus
    // the position times the zoom.
    const float expected[16] = {2.0f, 0.0f, 0.0f, 0.0f, 0.0f,    2.0f,    0.0f, 0.0f,
                                0.0f, 0.0f, 1.0f, 0.0f, -200.0f, -100.0f, 0.0f, 1.0f};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(matrix[i], expected[i]) << "element " << i;
    }
}

}  // namespace
}  // namespace vantrel::engine
