/*
 * Checks how InputManager tracks key and pad state. setKey sets kIsDown and works out kWentDown or
 * kWentUp by comparing with the key as the previous frame left it, and update() closes a frame.
 * updateAll also steps the pads. The virtual pad reads the keys one frame behind, so most pad
 * checks call updateAll twice. Pad 0 is present from the start, and absent pads have their axes
 * zeroed on each step.
 */
#include "input/input_manager.h"

#include <gtest/gtest.h>

namespace vantrel::input {
namespace {

// A key pressed in the current frame that was up in the previous one reads as both bits.
constexpr std::uint8_t kPressed = kIsDown | kWentDown;

// Trace: a press gives kPressed, and update leaves it alone. A release then gives kWentUp only. A
// second press in the same frame gives only kIsDown, because the previous frame still had the key
// down.
TEST(InputManagerTest, EdgeBitsCompareWithThePreviousFrame) {
    InputManager keys;
    keys.setKey(kKeySpace, true);
    EXPECT_EQ(keys.getKeyState(kKeySpace), kPressed);

    // The frame step does not clear the edge bits.
    keys.update();
    EXPECT_EQ(keys.getKeyState(kKeySpace), kPressed);

    keys.setKey(kKeySpace, false);
    EXPECT_EQ(keys.getKeyState(kKeySpace), kWentUp);

    // Pressed again before a frame saw the release: the previous frame still has it down.
    keys.setKey(kKeySpace, true);
    EXPECT_EQ(keys.getKeyState(kKeySpace), kIsDown);

    // Released and pressed within one frame that had it up.
    keys.update();
    keys.setKey(kKeySpace, false);
    keys.update();
    keys.setKey(kKeySpace, true);
    keys.setKey(kKeySpace, false);
    // The previous frame had the key up and it ends up again, so neither the state bit nor an edge
    // bit remains.
    EXPECT_EQ(keys.getKeyState(kKeySpace), 0);
}

TEST(InputManagerTest, LettersAreKeptUpperCase) {
    InputManager keys;
    keys.setKey('a', true);
    // Lower and upper case share one slot, so a release through 'A' clears a press made through
    // 'a'.
    EXPECT_EQ(keys.getKeyState('A'), kPressed);
    EXPECT_EQ(keys.getKeyState('a'), kPressed);
    keys.setKey('A', false);
    EXPECT_EQ(keys.getKeyState('a'), 0);
}

// The left arrow drives axis 0 to 1.0 only on the second step, releasing it leaves 1.0 in place,
// and right with down gives -1.0 on both axes.
TEST(InputManagerTest, VirtualPadAxesFollowTheArrowsOneFrameLateAndKeepTheirValue) {
    InputManager keys;
    const PadState& pad = keys.pad(0);
    ASSERT_TRUE(pad.present);

    keys.setKey(kKeyLeft, true);
    keys.updateAll();
    EXPECT_EQ(pad.current.axes[0], 0.0f);
    keys.updateAll();
    EXPECT_EQ(pad.current.axes[0], 1.0f);

    keys.setKey(kKeyLeft, false);
    keys.updateAll();
    keys.updateAll();
    EXPECT_EQ(pad.current.axes[0], 1.0f);

    keys.setKey(kKeyRight, true);
    keys.setKey(kKeyDown, true);
    keys.updateAll();
    keys.updateAll();
    EXPECT_EQ(pad.current.axes[0], -1.0f);
    EXPECT_EQ(pad.current.axes[1], -1.0f);
}

TEST(InputManagerTest, VirtualPadButtonsFollowTheirKeys) {
    InputManager keys;
    const PadState& pad = keys.pad(0);
    keys.setKey('z', true);
    keys.setKey(kKeyUp, true);
    keys.updateAll();
    keys.updateAll();
    // 'z' drives button 4 and the up arrow drives button 0; button 5 has no key pressed and stays
    // zero.
    EXPECT_EQ(pad.current.buttons[4] & kIsDown, kIsDown);
    EXPECT_EQ(pad.current.buttons[0] & kIsDown, kIsDown);
    EXPECT_EQ(pad.current.buttons[5], 0);

    keys.setKey('Z', false);
    keys.updateAll();
    keys.updateAll();
    // Two steps after the release, button 4 holds only the release edge.
    EXPECT_EQ(pad.current.buttons[4], kWentUp);
}

// Pad 2 is absent, so the step zeroes all four axes. Button 3, set through setPadButton, reads
// exactly kWentDown in both current and previous afterwards.
TEST(InputManagerTest, AbsentPadsAreZeroedEachFrame) {
    InputManager keys;
    PadState& pad = keys.pad(2);
    ASSERT_FALSE(pad.present);
    pad.current.axes = {0.5f, -0.5f, 1.0f, -1.0f};
    keys.setPadButton(pad, 3, true);
    keys.updateAll();
    EXPECT_EQ(pad.current.axes, (std::array<float, 4>{}));
    EXPECT_EQ(pad.current.buttons[3], kWentDown);
    EXPECT_EQ(pad.previous.buttons[3], kWentDown);
}

// updatePointer adds edges to a raw extraButton and copies the result into previous. A steady
// press then reads kIsDown alone, and clearing it gives kWentUp.
TEST(InputManagerTest, ExtraButtonGetsItsEdgesInTheFrameStep) {
    InputManager keys;
    PadState& pad = keys.pad(0);
    pad.current.extraButton = kIsDown;
    keys.updatePointer(pad);
    EXPECT_EQ(pad.current.extraButton, kPressed);
    EXPECT_EQ(pad.previous.extraButton, kPressed);
    keys.updatePointer(pad);
    EXPECT_EQ(pad.current.extraButton, kIsDown);
    pad.current.extraButton = 0;
    keys.updatePointer(pad);
    EXPECT_EQ(pad.current.extraButton, kWentUp);
}

TEST(InputManagerTest, AttachedPadDrivenByTheKeys) {
    InputManager keys;
    PadState& pad = keys.pad(1);
    // Attaching marks pad 1 present and moves the keys to it; pad 0's axis 1 stays 0 while up is
    // held.
    keys.attachVirtualPad(pad);
    EXPECT_TRUE(pad.present);
    keys.setKey(kKeyUp, true);
    keys.updateAll();
    keys.updateAll();
    EXPECT_EQ(pad.current.axes[1], 1.0f);
    EXPECT_EQ(keys.pad(0).current.axes[1], 0.0f);
}

}  // namespace
}  // namespace vantrel::input
