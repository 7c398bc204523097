/*
 * Tests VirtualPad, whose buttons and sticks take companion touch events by pointer id and write
 * their state into an input::PadState. The fixture places button 0 and stick 1 over a 64 x 64
 * window and dispatches touches built by touch. The tests read axes and button bytes from
 * record_.current. draw turns a button's held state into edge bits, and drawIn2D with readPixel
 * checks which images are rendered.
 */
#include "ui/virtual_pad.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/class_invocation.h"
#include "input/input_event.h"
#include "input/input_manager.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using graphics::Pixel;

// The whole 64 x 64 window of UIDrawTest, used as the pad's area and as the draw area.
constexpr math::Rect everywhere{0.0f, 0.0f, 64.0f, 64.0f};

// A companion touch at a point, tagged with its pointer id; every other field keeps InputEvent's
// default.
input::InputEvent touch(std::uint32_t type, float x, float y, std::int32_t pointerId) {
    input::InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.pointerId = pointerId;
    return event;
}

// A pad over the whole window; button 0 is 20 x 20 at (40, 10), stick 1 is 40 x 40 at (10, 10).
class VirtualPadTest : public test::UIDrawTest {
  protected:
    // Stops after a fatal failure in the base SetUp, since the window and engine may then be
    // missing.
    void SetUp() override {
        UIDrawTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        pad_.button(0).setPosition(40.0f, 10.0f);
        pad_.button(0).setSize(20.0f, 20.0f);
        pad_.stick(1).setPosition(10.0f, 10.0f);
        pad_.stick(1).setSize(40.0f, 40.0f);
        // Where the two meet, the button takes the touch: buttons are hung after the sticks,
        // so they are asked first.
    }

    void dispatch(std::uint32_t type, float x, float y, std::int32_t pointerId) {
        input::InputEvent event = touch(type, x, y, pointerId);
        pad_.dispatch(&event);
    }

    // record_ is declared before pad_ so it is built first; pad_ is constructed with a reference
    // to it.
    input::PadState record_;
    VirtualPad pad_{everywhere, record_};
};

// Each axis comes out as (touch - position - size / 2) / (size / 2), clamped to -1..1. For (20,
// 40) that gives (20 - 10 - 20) / 20 = -0.5 and (40 - 10 - 20) / 20 = 0.5. For (35, 60) it gives
// 0.25 and 1.5, clamped to 1. Stick 1 writes axes 2 and 3. Ending the touch zeroes both and frees
// the stick, whose pointer id becomes -1.
TEST_F(VirtualPadTest, AStickSetsItsAxesFromTheTouchInItsArea) {
    struct Case {
        float x;
        float y;
        float axisX;
        float axisY;
    };
    // Offsets from the stick's position (10, 10), clamped to its 40 x 40.
    const Case cases[] = {
        {30.0f, 30.0f, 0.0f, 0.0f}, {50.0f, 10.0f, 1.0f, -1.0f}, {90.0f, -20.0f, 1.0f, -1.0f},
        {0.0f, 0.0f, -1.0f, -1.0f}, {20.0f, 40.0f, -0.5f, 0.5f}, {35.0f, 60.0f, 0.25f, 1.0f},
    };
    // The touch begins at the stick's centre (30, 30), inside its area, so the stick takes pointer
    // 4.
    dispatch(input::kCompanionBegan, 30.0f, 30.0f, 4);
    ASSERT_TRUE(pad_.stick(1).isActive());
    for (const Case& c : cases) {
        dispatch(input::kCompanionMoved, c.x, c.y, 4);
        EXPECT_FLOAT_EQ(record_.current.axes[2], c.axisX) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(record_.current.axes[3], c.axisY) << c.x << ", " << c.y;
    }
    EXPECT_EQ(record_.current.axes[0], 0.0f) << "the other stick's pair";
    dispatch(input::kCompanionEnded, 35.0f, 60.0f, 4);
    EXPECT_EQ(record_.current.axes[2], 0.0f);
    EXPECT_EQ(record_.current.axes[3], 0.0f);
    EXPECT_FALSE(pad_.stick(1).isActive());
    EXPECT_EQ(pad_.stick(1).getPointerId(), -1);
}

// A second touch on the held button takes over its pointer id. Ending the first touch then finds
// no control, and the button stays held; only the end of touch 2 releases it and fires a single
// click.
TEST_F(VirtualPadTest, ASecondTouchTakesAHeldButtonOver) {
    std::vector<std::string> clicks;
    struct Clicks {
        std::vector<std::string>& log;
        void click() { log.push_back("click"); }
    } callbacks{clicks};
    // The invocation holds the address of callbacks, which lives until the test returns.
    pad_.button(0).setOnClick(engine::makeClassInvocation<Clicks>(&callbacks, &Clicks::click));

    dispatch(input::kCompanionBegan, 50.0f, 20.0f, 1);
    EXPECT_EQ(pad_.button(0).getPointerId(), 1);
    EXPECT_EQ(pad_.findByPointer(1), &pad_.button(0));
    dispatch(input::kCompanionBegan, 45.0f, 25.0f, 2);
    EXPECT_EQ(pad_.button(0).getPointerId(), 2);
    dispatch(input::kCompanionEnded, 50.0f, 20.0f, 1);
    EXPECT_TRUE(pad_.button(0).isActive()) << "the first touch no longer finds it";
    EXPECT_TRUE(clicks.empty());
    dispatch(input::kCompanionEnded, 45.0f, 25.0f, 2);
    EXPECT_FALSE(pad_.button(0).isActive());
    EXPECT_EQ(clicks, (std::vector<std::string>{"click"}));
    // Once both touches have ended, looking up -1 returns nullptr.
    EXPECT_EQ(pad_.findByPointer(-1), nullptr) << "no touch finds no button";
}

// One dispatch followed by one draw makes a frame. draw sets the button byte from the held state
// and record_.previous, so frames give kIsDown | kWentDown, then kIsDown alone, then kWentUp.
// Copying current into previous after each frame is what clears the edge bits on the next one.
TEST_F(VirtualPadTest, ADrawWritesTheButtonByteWithItsEdges) {
    const auto byteAfterFrame = [this](bool held) {
        dispatch(held ? input::kCompanionBegan : input::kCompanionEnded, 50.0f, 20.0f, 3);
        pad_.draw(everywhere);
        const std::uint8_t state = record_.current.buttons[0];
        record_.previous = record_.current;
        return state;
    };
    EXPECT_EQ(byteAfterFrame(true), input::kIsDown | input::kWentDown);
    EXPECT_EQ(byteAfterFrame(true), input::kIsDown);
    EXPECT_EQ(byteAfterFrame(false), input::kWentUp);
    EXPECT_EQ(record_.current.buttons[1], 0) << "the other buttons stay free";
}

TEST_F(VirtualPadTest, AButtonNeverShownIsNotDrawnButIsHitTested) {
    pad_.button(0).setImages(solidTexture(0xFF0000FFu, 8, 8), solidTexture(0x00FF00FFu, 8, 8));
    EXPECT_FALSE(pad_.button(0).isVisible(everywhere));
    EXPECT_EQ(pad_.button(0).hitTest({60.0f, 30.0f}, 1.0f), &pad_.button(0));
    EXPECT_EQ(pad_.button(0).hitTest({60.1f, 30.0f}, 1.0f), nullptr);
    drawIn2D(pad_);
    EXPECT_PIXEL_NEAR(readPixel(50, 20), (Pixel{0, 0, 0, -1}), 2);

    pad_.button(0).setShown(true);
    drawIn2D(pad_);
    EXPECT_PIXEL_NEAR(readPixel(50, 20), (Pixel{255, 0, 0, -1}), 2);
    dispatch(input::kCompanionBegan, 50.0f, 20.0f, 1);
    drawIn2D(pad_);
    EXPECT_PIXEL_NEAR(readPixel(50, 20), (Pixel{0, 255, 0, -1}), 2) << "the held image";
}

// The blue base covers the stick's area, reaching (30, 40). The white knob is drawn around the
// touch at (38, 20): that pixel is white, while 7 pixels to the right is blue again, outside the 8
// x 8 knob.
TEST_F(VirtualPadTest, AStickDrawsItsKnobOnTheTouch) {
    pad_.stick(1).setImages(solidTexture(0x0000FFFFu, 4, 4), solidTexture(0xFFFFFFFFu, 8, 8));
    pad_.stick(1).setShown(true);
    dispatch(input::kCompanionBegan, 38.0f, 20.0f, 1);
    drawIn2D(pad_);
    EXPECT_PIXEL_NEAR(readPixel(30, 40), (Pixel{0, 0, 255, -1}), 2) << "the base";
    EXPECT_PIXEL_NEAR(readPixel(38, 20), (Pixel{255, 255, 255, -1}), 2) << "the knob";
    EXPECT_PIXEL_NEAR(readPixel(45, 20), (Pixel{0, 0, 255, -1}), 2);
}

}  // namespace
}  // namespace vantrel::ui
