#include <gtest/gtest.h>

#include "actors/source.h"
#include "level/level_scene.h"
#include "level_test.h"

namespace quillmere::test {
namespace {

using vantrel::graphics::Pixel;

// A level drawn into the 64 x 64 test window, whose size is then the logical screen: the view
// is 0.4 m square at zoom 1, so a level at its minimum zoom 0.5 shows 0.8 m, 80 pixels to the
// metre.
class LevelDrawingTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(vantrel::graphics::openTestWindow(window_));
    }

    void TearDown() override {
        window_.reset();
        LevelTest::TearDown();
    }

    static Pixel readPixel(int x, int y) {
        return vantrel::graphics::GLTestWindow::readPixel(x, y);
    }

    std::optional<vantrel::graphics::GLTestWindow> window_;
};

TEST_F(LevelDrawingTest, TheFirstFrameShowsTheBackgroundAndTheParticles) {
    auto level = makeLevel(2048.0f, 1536.0f);
    level->loadImages();
    level->activate();
    ASSERT_FLOAT_EQ(level->getCamera().getZoom(), 0.5f);
    level->getSource(static_cast<ParticleColor>(4), state_liquid)->emit(b2Vec2(0.0f, 0.0f));
    level->getSource(static_cast<ParticleColor>(1), state_gas)->emit(b2Vec2(-0.25f, 0.2f));
    level->getSource(static_cast<ParticleColor>(7), state_solid)->emit(b2Vec2(0.25f, -0.2f));

    level->draw();

    // The background's slate wall above, darker towards its foot.
    EXPECT_PIXEL_NEAR(readPixel(2, 2), (Pixel{39, 49, 63, -1}), 10);
    EXPECT_PIXEL_NEAR(readPixel(60, 2), (Pixel{39, 49, 63, -1}), 10);
    const Pixel floor = readPixel(32, 62);
    EXPECT_LT(floor.red + floor.green + floor.blue, 3 * 35) << floor;

    // A blue drop in the middle of the screen, drawn in the colour table's blue.
    EXPECT_PIXEL_NEAR(readPixel(32, 32), (Pixel{49, 146, 255, -1}), 6);
    // A faint red puff up and to the left, a lit white stone down and to the right.
    const Pixel puff = readPixel(12, 16);
    EXPECT_GT(puff.red, 39 + 20) << puff;
    EXPECT_LT(puff.green, 49 + 10) << puff;
    const Pixel stone = readPixel(52, 48);
    EXPECT_GT(stone.red + stone.green + stone.blue, 3 * 150) << stone;
}

}  // namespace
}  // namespace quillmere::test

namespace quillmere::test {
namespace {

// At zoom 2 the test window shows 0.2 m, 320 pixels to the metre: object images at their size.
TEST_F(LevelDrawingTest, ObstaclesAreDrawnThroughTheCamera) {
    auto level = makeLevel(2048.0f, 1536.0f);
    level->loadImages();
    // The ramp's image point (140, 76), a brass rivet, comes to the middle of the screen.
    auto ramp = level->getObjectLoader().createObstacle("obstacles/ramp_01");
    ASSERT_NE(ramp, nullptr);
    ramp->getSprite()->setPosition(-12.0f / 320.0f, 28.0f / 320.0f);
    level->addObject(std::move(ramp));
    level->activate();
    level->getCamera().setZoom(2.0f);
    level->getCamera().setPosition(0.0f, 0.0f);

    level->draw();

    EXPECT_PIXEL_NEAR(readPixel(32, 32), (Pixel{200, 160, 74, -1}), 24);
    // Slate above the rivet, the brass foot below it, the wall behind the ramp's slope.
    const Pixel slate = readPixel(32, 16);
    EXPECT_GT(slate.blue, slate.red) << slate;
    EXPECT_LT(slate.blue, 140) << slate;
    const Pixel foot = readPixel(32, 47);
    EXPECT_GT(foot.red, foot.blue + 60) << foot;
    EXPECT_PIXEL_NEAR(readPixel(10, 1), (Pixel{39, 49, 63, -1}), 10);
}

// At zoom 2 a drop is 51 pixels tall: its round belly hangs below its centre and its tip, which
// fades upwards, stands above, as the image shows them.
TEST_F(LevelDrawingTest, ParticleImagesStandUpright) {
    auto level = makeLevel(2048.0f, 1536.0f);
    level->loadImages();
    level->activate();
    level->getCamera().setZoom(2.0f);
    level->getCamera().setPosition(0.0f, 0.0f);
    level->getSource(static_cast<ParticleColor>(7), state_liquid)->emit(b2Vec2(0.0f, 0.0f));

    level->draw();

    const auto brightness = [](const Pixel& pixel) { return pixel.red + pixel.green + pixel.blue; };
    const Pixel belly = readPixel(32, 46);
    const Pixel tip = readPixel(32, 18);
    EXPECT_GT(brightness(belly), 3 * 240) << belly;
    EXPECT_LT(brightness(tip), brightness(belly) - 3 * 60) << tip;
}

}  // namespace
}  // namespace quillmere::test
