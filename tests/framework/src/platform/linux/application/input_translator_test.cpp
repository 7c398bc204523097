/*
 * Drives InputTranslator with GLFW-level mouse, wheel, key and character callbacks, then checks
 * the events it queues and the key states it records. Each parameterised case is a list of Actions
 * that apply feeds to the translator in order; moves and buttons first set the clock the
 * translator reads. drain pops and releases every queued event and reduces it to the fields of
 * Event for comparison. SetUp and TearDown empty the shared queue and swap the global display mode
 * and window size, so every case sees a 2000 by 1000 logical screen in a 1000 by 500 window.
 */
#include "platform/linux/application/input_translator.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "input/input_event_pool.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/mouse_cursor.h"

namespace vantrel::platform {
namespace {

using input::InputEvent;

// One GLFW-level callback, or the pointer's place found before any motion. Mouse callbacks carry
// the time at which they arrive; buttons and the wheel carry no position, as GLFW's do not.
struct Action {
    // code holds the mouse button, the key code or the character; action holds the GLFW press,
    // release or repeat; offset holds the vertical scroll; tick is what the clock reads once a
    // move or button is applied.
    enum Kind { kPlace, kMove, kButton, kScroll, kKey, kCharacter } kind;
    std::uint32_t tick = 0;
    double x = 0.0;
    double y = 0.0;
    int code = 0;
    int action = 0;
    int mods = 0;
    double offset = 0.0;
};

// Only moves and buttons use tick, so the place, wheel, key and character helpers leave it at 0,
// and aggregate initialisation zeroes whatever fields a helper skips.
Action pointerAt(double x, double y) {
    return {Action::kPlace, 0, x, y};
}
Action move(std::uint32_t tick, double x, double y) {
    return {Action::kMove, tick, x, y};
}
Action button(std::uint32_t tick, int which, int action) {
    return {Action::kButton, tick, 0.0, 0.0, which, action};
}
Action press(std::uint32_t tick) {
    return button(tick, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
}
Action release(std::uint32_t tick) {
    return button(tick, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
}
Action wheel(double offset) {
    return {Action::kScroll, 0, 0.0, 0.0, 0, 0, 0, offset};
}
Action key(int code, int action, int mods = 0) {
    return {Action::kKey, 0, 0.0, 0.0, code, action, mods};
}
Action keyDown(int code, int mods = 0) {
    return key(code, GLFW_PRESS, mods);
}
Action keyUp(int code) {
    return key(code, GLFW_RELEASE);
}
Action character(std::uint32_t codepoint) {
    return {Action::kCharacter, 0, 0.0, 0.0, static_cast<int>(codepoint)};
}

// The fields of a queued event that the translation decides.
struct Event {
    std::uint32_t type;
    float x = 0.0f;
    float y = 0.0f;
    float previousX = 0.0f;
    float previousY = 0.0f;
    std::uint32_t key = 0;
    // The value -1 marks an expected event with no pointer id, while companion events are expected
    // with id 0.
    std::int32_t pointerId = -1;

    // The defaulted comparison makes every field count, pointerId included.
    bool operator==(const Event&) const = default;
};

// Lets GoogleTest print a mismatched event field by field.
std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << "{type " << e.type << " at " << e.x << "," << e.y << " from " << e.previousX
               << "," << e.previousY << " key " << e.key << " id " << e.pointerId << "}";
}

Event pointer(std::uint32_t type, float x, float y, float previousX, float previousY) {
    return {type, x, y, previousX, previousY};
}
// A companion event is expected with its previous position equal to its position.
Event companion(std::uint32_t type, float x, float y) {
    return {type, x, y, x, y, 0, 0};
}
Event keyEvent(std::uint32_t unit) {
    return {input::kKey, 0, 0, 0, 0, unit};
}
// A wheel event is expected with previousX 1 and the step in previousY, at the pointer's place,
// which is 10,10 after pointerAt(5, 5).
Event wheelEvent(float step, float x = 10, float y = 10) {
    return {input::kWheel, x, y, 1, step};
}

struct TranslationCase {
    std::string name;
    std::vector<Action> actions;
    std::vector<Event> events;
    // Key code and expected key byte after the actions.
    std::vector<std::pair<unsigned, std::uint8_t>> keys = {};
};

// GoogleTest prints a failing case by its name alone instead of by its bytes.
void PrintTo(const TranslationCase& c, std::ostream* out) {
    *out << c.name;
}

class InputTranslatorTest : public testing::TestWithParam<TranslationCase> {
  protected:
    void SetUp() override {
        // Events left in the shared queue by another test would otherwise turn up in this test's
        // drain.
        drain();
        // The window shows the logical screen at half size: positions double.
        savedMode_ = currentDisplayMode;
        savedWindow_ = windowSize;
        // Both axes scale by two, 2000/1000 and 1000/500, so a window point of 5,5 is queued as
        // 10,10.
        currentDisplayMode.width = 2000;
        currentDisplayMode.height = 1000;
        windowSize = {1000, 500};
    }

    void TearDown() override {
        drain();
        currentDisplayMode = savedMode_;
        windowSize = savedWindow_;
    }

    // Actions other than moves and buttons leave now_ alone, so they are read at the time the last
    // move or button set.
    void apply(const Action& action) {
        switch (action.kind) {
            case Action::kPlace:
                translator_.pointerAt(action.x, action.y);
                break;
            case Action::kMove:
                now_ = action.tick;
                translator_.cursorMoved(action.x, action.y);
                break;
            case Action::kButton:
                now_ = action.tick;
                translator_.mouseButton(action.code, action.action);
                break;
            case Action::kScroll:
                translator_.scrolled(action.offset);
                break;
            case Action::kKey:
                translator_.key(action.code, action.action, action.mods);
                break;
            case Action::kCharacter:
                translator_.character(static_cast<std::uint32_t>(action.code));
                break;
        }
    }

    std::vector<Event> drain() {
        std::vector<Event> events;
        // pop gives null once the queue is empty, and each event goes back to the pool only after
        // its fields are copied.
        while (InputEvent* e = input::InputEventQueue::instance().pop()) {
            events.push_back(
                {e->type, e->x, e->y, e->previousX, e->previousY, e->key, e->pointerId});
            input::InputEventPool::release(e);
        }
        return events;
    }

    std::uint32_t now_ = 0;
    input::InputManager keys_;
    // Declared after now_ and keys_, so both exist when the translator is built; the lambda reads
    // now_ on each call, and apply changes it between actions.
    InputTranslator translator_{input::InputEventQueue::instance(), keys_, [this] { return now_; }};

  private:
    DisplayMode savedMode_;
    Size savedWindow_;
};

// Events are compared in queue order with every kept field. Each case therefore also fixes that a
// press, release or drag queues its companion event before its pointer event. It also fixes that a
// pointer event's previous position is that of the pointer event queued before it, 0,0 at first;
// pointerAt neither queues an event nor sets that position. Right-button and double-click events
// are expected with 0,0 as their previous position.
TEST_P(InputTranslatorTest, QueuesTheEventsTheWindowSystemGave) {
    const TranslationCase& c = GetParam();
    for (const Action& action : c.actions) {
        apply(action);
    }
    EXPECT_EQ(drain(), c.events);
    for (const auto& [code, state] : c.keys) {
        EXPECT_EQ(keys_.getKeyState(code), state) << "key " << code;
    }
}

using input::kCompanionBegan;
using input::kCompanionEnded;
using input::kCompanionMoved;
using input::kDoubleClick;
using input::kHover;
using input::kPointerBegan;
using input::kPointerEnded;
using input::kPointerMoved;
using input::kTap;
// Keys without a character queue unit 0 on each press or repeat and record this state; F1 records
// it under kKeyOther.
constexpr std::uint8_t kPressed = input::kIsDown | input::kWentDown;

// Timing as these cases fix it: the release at 200 after the first press at 0 is a tap, while the
// one at 1001 only ends its press though it came 1 ms after it. A second press at 500 is a double
// click, one at 501 a new press. A move of 8 on each axis between the clicks keeps the double
// click, 10 on one axis does not. A right click queues one event on release, a lone middle release
// none. Any positive wheel offset steps 10, any negative one -10, and 0 queues nothing.
INSTANTIATE_TEST_SUITE_P(
    Mouse, InputTranslatorTest,
    testing::Values(
        TranslationCase{"ClickSoonAfterTheFirstMouseEventIsATap",
                        {move(1000, 5, 5), press(1100), release(1150)},
                        {pointer(kHover, 10, 10, 0, 0), companion(kCompanionBegan, 10, 10),
                         pointer(kPointerBegan, 10, 10, 10, 10), companion(kCompanionEnded, 10, 10),
                         pointer(kTap, 10, 10, 10, 10)}},
        TranslationCase{
            "TapWindowEndsAt200ms",
            {pointerAt(5, 5), press(0), release(200), press(1000), release(1001)},
            {companion(kCompanionBegan, 10, 10), pointer(kPointerBegan, 10, 10, 0, 0),
             companion(kCompanionEnded, 10, 10), pointer(kTap, 10, 10, 10, 10),
             companion(kCompanionBegan, 10, 10), pointer(kPointerBegan, 10, 10, 10, 10),
             companion(kCompanionEnded, 10, 10), pointer(kPointerEnded, 10, 10, 10, 10)}},
        TranslationCase{
            "DragEndsThePress",
            {pointerAt(5, 5), press(0), move(10, 6, 5), release(20)},
            {companion(kCompanionBegan, 10, 10), pointer(kPointerBegan, 10, 10, 0, 0),
             companion(kCompanionMoved, 12, 10), pointer(kPointerMoved, 12, 10, 10, 10),
             companion(kCompanionEnded, 12, 10), pointer(kPointerEnded, 12, 10, 12, 10)}},
        // Each press, release and wheel turn counts where the motion before it left the pointer,
        // however late it is read.
        TranslationCase{"ButtonsAndTheWheelCountWhereTheLastMoveLeftThePointer",
                        {pointerAt(5, 5), move(0, 20, 30), press(10), move(20, 40, 35),
                         move(30, 45, 25), release(40), move(50, 7, 9), wheel(1.0),
                         button(60, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS), move(70, 8, 3),
                         button(80, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE)},
                        {pointer(kHover, 40, 60, 0, 0), companion(kCompanionBegan, 40, 60),
                         pointer(kPointerBegan, 40, 60, 40, 60), companion(kCompanionMoved, 80, 70),
                         pointer(kPointerMoved, 80, 70, 40, 60), companion(kCompanionMoved, 90, 50),
                         pointer(kPointerMoved, 90, 50, 80, 70), companion(kCompanionEnded, 90, 50),
                         pointer(kPointerEnded, 90, 50, 90, 50), pointer(kHover, 14, 18, 90, 50),
                         wheelEvent(10, 14, 18), pointer(kHover, 16, 6, 14, 18),
                         pointer(input::kRightButton, 16, 6, 0, 0)}},
        TranslationCase{"SecondPressBeforeTheReleaseIsIgnored",
                        {pointerAt(5, 5), press(0), press(1000)},
                        {companion(kCompanionBegan, 10, 10), pointer(kPointerBegan, 10, 10, 0, 0)}},
        TranslationCase{
            "QuickSecondPressIsADoubleClick",
            {pointerAt(5, 5), press(0), release(50), move(400, 9, 1), press(500), release(550)},
            {companion(kCompanionBegan, 10, 10), pointer(kPointerBegan, 10, 10, 0, 0),
             companion(kCompanionEnded, 10, 10), pointer(kTap, 10, 10, 10, 10),
             pointer(kHover, 18, 2, 10, 10), pointer(kDoubleClick, 18, 2, 0, 0),
             companion(kCompanionEnded, 18, 2), pointer(kPointerEnded, 18, 2, 18, 2)}},
        TranslationCase{
            "SlowSecondPressIsAPress",
            {pointerAt(5, 5), press(0), release(50), press(501)},
            {companion(kCompanionBegan, 10, 10), pointer(kPointerBegan, 10, 10, 0, 0),
             companion(kCompanionEnded, 10, 10), pointer(kTap, 10, 10, 10, 10),
             companion(kCompanionBegan, 10, 10), pointer(kPointerBegan, 10, 10, 10, 10)}},
        TranslationCase{"DistantSecondPressIsAPress",
                        {pointerAt(5, 5), press(0), release(50), move(60, 5, 10), press(100)},
                        {companion(kCompanionBegan, 10, 10), pointer(kPointerBegan, 10, 10, 0, 0),
                         companion(kCompanionEnded, 10, 10), pointer(kTap, 10, 10, 10, 10),
                         pointer(kHover, 10, 20, 10, 10), companion(kCompanionBegan, 10, 20),
                         pointer(kPointerBegan, 10, 20, 10, 20)}},
        TranslationCase{
            "ThirdPressStartsANewClick",
            {pointerAt(5, 5), press(0), release(10), press(100), release(110), press(200)},
            {companion(kCompanionBegan, 10, 10), pointer(kPointerBegan, 10, 10, 0, 0),
             companion(kCompanionEnded, 10, 10), pointer(kTap, 10, 10, 10, 10),
             pointer(kDoubleClick, 10, 10, 0, 0), companion(kCompanionEnded, 10, 10),
             pointer(kTap, 10, 10, 10, 10), companion(kCompanionBegan, 10, 10),
             pointer(kPointerBegan, 10, 10, 10, 10)}},
        TranslationCase{"RightButtonGivesOneEventOnRelease",
                        {pointerAt(6, 7), button(0, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS),
                         button(10, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE),
                         button(20, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_RELEASE)},
                        {pointer(input::kRightButton, 12, 14, 0, 0)}},
        TranslationCase{
            "WheelStepFollowsTheSignOfTheDelta",
            {pointerAt(5, 5), wheel(1.0), wheel(-1.0), wheel(0.25), wheel(-0.1), wheel(0.0)},
            {wheelEvent(10), wheelEvent(-10), wheelEvent(10), wheelEvent(-10)}}),
    [](const testing::TestParamInfo<TranslationCase>& info) { return info.param.name; });

// Space queues unit 0 from the key callback and 32 from the character callback. A letter key
// queues nothing itself and its state stays 0. Escape, Enter, keypad Enter, Backspace (also on
// repeat) and Tab queue 27, 13, 13, 8, 8 and 9 from the key callback, but Escape's release queues
// nothing. In the Alt case only Alt and Right queue events, and F10, sent without GLFW_MOD_ALT
// while Alt was never released, leaves kKeyOther at 0. For 0x1F600, subtracting 0x10000 gives
// 0xF600, whose upper ten bits 0x3D and lower ten bits 0x200 go onto 0xD800 and 0xDC00.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, InputTranslatorTest,
    testing::Values(
        TranslationCase{"SpaceIsAKeyAndACharacter",
                        {keyDown(GLFW_KEY_SPACE), character(' ')},
                        {keyEvent(0), keyEvent(32)},
                        {{input::kKeySpace, kPressed}}},
        TranslationCase{"SpaceReleaseIsAKey",
                        {keyDown(GLFW_KEY_SPACE), keyUp(GLFW_KEY_SPACE)},
                        {keyEvent(0), keyEvent(0)},
                        {{input::kKeySpace, 0}}},
        TranslationCase{"LetterIsOnlyACharacter",
                        {keyDown(GLFW_KEY_A), character('a'), keyUp(GLFW_KEY_A), character('B')},
                        {keyEvent(97), keyEvent(66)},
                        {{'A', 0}}},
        TranslationCase{
            "ControlKeysGiveCharacterEvents",
            {keyDown(GLFW_KEY_ESCAPE), keyUp(GLFW_KEY_ESCAPE), keyDown(GLFW_KEY_ENTER),
             keyDown(GLFW_KEY_KP_ENTER), keyDown(GLFW_KEY_BACKSPACE),
             key(GLFW_KEY_BACKSPACE, GLFW_REPEAT), keyDown(GLFW_KEY_TAB)},
            {keyEvent(27), keyEvent(13), keyEvent(13), keyEvent(8), keyEvent(8), keyEvent(9)},
            {{0, 0}}},
        TranslationCase{"KeysWithoutCharacterAreRecorded",
                        {keyDown(GLFW_KEY_LEFT), keyDown(GLFW_KEY_RIGHT), keyDown(GLFW_KEY_UP),
                         keyDown(GLFW_KEY_DOWN), keyDown(GLFW_KEY_RIGHT_SHIFT),
                         keyDown(GLFW_KEY_LEFT_CONTROL), keyDown(GLFW_KEY_F1)},
                        {keyEvent(0), keyEvent(0), keyEvent(0), keyEvent(0), keyEvent(0),
                         keyEvent(0), keyEvent(0)},
                        {{input::kKeyLeft, kPressed},
                         {input::kKeyRight, kPressed},
                         {input::kKeyUp, kPressed},
                         {input::kKeyDown, kPressed},
                         {input::kKeyShift, kPressed},
                         {input::kKeyControl, kPressed},
                         {input::kKeyOther, kPressed}}},
        TranslationCase{"AutoRepeatQueuesAgain",
                        {keyDown(GLFW_KEY_LEFT), key(GLFW_KEY_LEFT, GLFW_REPEAT)},
                        {keyEvent(0), keyEvent(0)},
                        {{input::kKeyLeft, kPressed}}},
        TranslationCase{"WithAltOnlyAltAndTheHorizontalArrowsCount",
                        {keyDown(GLFW_KEY_LEFT_ALT), keyDown(GLFW_KEY_F4, GLFW_MOD_ALT),
                         keyDown(GLFW_KEY_ESCAPE, GLFW_MOD_ALT), keyDown(GLFW_KEY_UP, GLFW_MOD_ALT),
                         keyDown(GLFW_KEY_RIGHT, GLFW_MOD_ALT), keyDown(GLFW_KEY_F10)},
                        {keyEvent(0), keyEvent(0)},
                        {{input::kKeyAlt, kPressed},
                         {input::kKeyRight, kPressed},
                         {input::kKeyUp, 0},
                         {input::kKeyOther, 0}}},
        TranslationCase{"CharacterBeyondTheBasicPlaneIsASurrogatePair",
                        {character(0x1F600), character(0xE9)},
                        {keyEvent(0xD83D), keyEvent(0xDE00), keyEvent(0xE9)}}),
    [](const testing::TestParamInfo<TranslationCase>& info) { return info.param.name; });

// wheelDelta holds the last scroll times 120, not a running sum, so -1.0 after 1.0 gives -120
// rather than 0.
TEST_F(InputTranslatorTest, WheelDeltaIsKeptInNotchesOf120) {
    EXPECT_EQ(translator_.wheelDelta(), 0.0f);
    const std::pair<double, float> steps[] = {
        {1.0, 120.0f}, {-1.0, -120.0f}, {0.5, 60.0f}, {-3.0, -360.0f}};
    for (const auto& [notches, delta] : steps) {
        translator_.scrolled(notches);
        EXPECT_EQ(translator_.wheelDelta(), delta) << notches;
    }
    // A sideways scroll is no wheel event and leaves the delta.
    translator_.scrolled(0.0);
    EXPECT_EQ(translator_.wheelDelta(), -360.0f);
    // One wheel event is queued for each nonzero scroll, four in all.
    EXPECT_EQ(drain().size(), 4u);
}

TEST_F(InputTranslatorTest, TheStartAndMovesPlaceTheCursor) {
    // pointerAt only places the shared mouseCursor, doubled by the scale; it is the move that
    // queues the one hover event.
    translator_.pointerAt(30, 20);
    EXPECT_EQ(mouseCursor.x.load(), 60.0f);
    EXPECT_EQ(mouseCursor.y.load(), 40.0f);
    translator_.cursorMoved(100, 40);
    EXPECT_EQ(mouseCursor.x.load(), 200.0f);
    EXPECT_EQ(mouseCursor.y.load(), 80.0f);
    EXPECT_EQ(drain().size(), 1u);
}

TEST_F(InputTranslatorTest, BeforeTheGameSetsAModeTheWindowIsTheLogicalScreen) {
    // A zeroed display mode turns the scaling off, so window coordinates pass through unchanged; a
    // right release with no press before it still queues kRightButton at the last move's place.
    currentDisplayMode = {};
    translator_.pointerAt(30, 20);
    EXPECT_EQ(mouseCursor.x.load(), 30.0f);
    EXPECT_EQ(mouseCursor.y.load(), 20.0f);
    translator_.cursorMoved(100, 40);
    translator_.mouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE);
    EXPECT_EQ(drain(), (std::vector<Event>{pointer(kHover, 100, 40, 0, 0),
                                           pointer(input::kRightButton, 100, 40, 0, 0)}));
}

}  // namespace
}  // namespace vantrel::platform
