/*
 * Turns each GLFW callback into zero or more pooled InputEvents and key changes, keeping pointer
 * and button state between calls. Positions stay in window pixels and are scaled to logical units
 * by the current display mode only when queued. Left presses become a double click or a began,
 * releases a tap or an ended, and every pointer event carries the previous queued position.
 */
#include "platform/linux/application/input_translator.h"

#include <GLFW/glfw3.h>

#include <cmath>

#include "input/input_event_pool.h"
#include "logging/log.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/mouse_cursor.h"

namespace vantrel::platform {

using input::InputEvent;

namespace {

constexpr float kWheelStep = 10.0f;
constexpr double kWheelDeltaPerNotch = 120.0;

// Keys that stand for a character arrive through the character callback, not as key changes.
bool hasCharacter(int key) {
    // Printable keys from Space to Grave Accent, the two non-US keys and every keypad key but
    // Enter; key() returns early for these, so their text comes only through character().
    return (key >= GLFW_KEY_SPACE && key <= GLFW_KEY_GRAVE_ACCENT) || key == GLFW_KEY_WORLD_1 ||
           key == GLFW_KEY_WORLD_2 ||
           (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_EQUAL && key != GLFW_KEY_KP_ENTER);
}

// Escape, Enter, Backspace and Tab are characters too, which GLFW does not report as such.
std::optional<std::uint32_t> controlCharacter(int key) {
    switch (key) {
        case GLFW_KEY_ESCAPE:
            return input::kEscapeCharacter;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return 13;
        case GLFW_KEY_BACKSPACE:
            return 8;
        case GLFW_KEY_TAB:
            return 9;
        default:
            return std::nullopt;
    }
}

bool isAlt(int key) {
    return key == GLFW_KEY_LEFT_ALT || key == GLFW_KEY_RIGHT_ALT;
}

// Alt itself, F10, and any key while Alt is held form the system keys; of these only Alt and
// the horizontal arrows are recorded.
bool isSystemKey(int key, int mods) {
    // Checked first in key(): Alt+Enter, say, matches here, has no system code and so queues
    // nothing.
    return isAlt(key) || key == GLFW_KEY_F10 || (mods & GLFW_MOD_ALT) != 0;
}

std::optional<unsigned> systemKeyCode(int key) {
    if (isAlt(key)) {
        return input::kKeyAlt;
    }
    if (key == GLFW_KEY_LEFT) {
        return input::kKeyLeft;
    }
    if (key == GLFW_KEY_RIGHT) {
        return input::kKeyRight;
    }
    return std::nullopt;
}

unsigned keyCode(int key) {
    switch (key) {
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
            return input::kKeyShift;
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
            return input::kKeyControl;
        case GLFW_KEY_LEFT:
            return input::kKeyLeft;
        case GLFW_KEY_UP:
            return input::kKeyUp;
        case GLFW_KEY_RIGHT:
            return input::kKeyRight;
        case GLFW_KEY_DOWN:
            return input::kKeyDown;
        default:
            // Any key not listed, such as F1 or Home, is recorded under one shared code.
            return input::kKeyOther;
    }
}

InputEvent keyEvent(std::uint32_t unit) {
    InputEvent event;
    event.type = input::kKey;
    event.key = unit;
    return event;
}

}  // namespace

// The queue and the key manager are held by reference and must outlive the translator.
InputTranslator::InputTranslator(input::InputEventQueue& queue, input::InputManager& keys,
                                 TickSource ticks)
    : queue_(queue), keys_(keys), ticks_(std::move(ticks)) {}

void InputTranslator::pointerAt(double x, double y) {
    placePointer({x, y});
}

void InputTranslator::cursorMoved(double x, double y) {
    noteMouseActivity();
    const Point point = placePointer({x, y});
    // Any motion, held or not, spoils a tap until the next left press resets this.
    moved_ = true;
    if (leftHeld_) {
        queuePointer(input::kPointerMoved, input::kCompanionMoved, point);
    } else {
        // Motion with the left button up clears buttonDown_, so the next press queues a began
        // again.
        buttonDown_ = false;
        queuePointer(input::kHover, input::kNoEvent, point);
    }
}

void InputTranslator::mouseButton(int button, int action) {
    noteMouseActivity();
    if (button == GLFW_MOUSE_BUTTON_LEFT) {
        leftHeld_ = action == GLFW_PRESS;
        if (leftHeld_) {
            leftPressed();
        } else {
            leftReleased();
        }
    } else if (button == GLFW_MOUSE_BUTTON_RIGHT && action == GLFW_RELEASE) {
        // The right button queues one event, on release only, at where the last motion left the
        // pointer.
        const Point point = toLogical(pointer_);
        InputEvent event;
        event.type = input::kRightButton;
        event.x = point.x;
        event.y = point.y;
        queue(event);
    }
}

void InputTranslator::scrolled(double yOffset) {
    noteMouseActivity();
    if (yOffset == 0.0) {
        return;
    }
    // One notch upward, yOffset 1.0, stores 120; a half notch from a fine wheel stores 60.
    wheelDelta_ = static_cast<float>(yOffset * kWheelDeltaPerNotch);
    const Point point = toLogical(pointer_);
    InputEvent event;
    event.type = input::kWheel;
    event.x = point.x;
    event.y = point.y;
    // Here previousX and previousY carry the wheel step, not a position: 1, and plus or minus 10
    // by direction.
    event.previousX = 1.0f;
    event.previousY = yOffset > 0.0 ? kWheelStep : -kWheelStep;
    queue(event);
}

void InputTranslator::key(int key, int action, int mods) {
    // GLFW_REPEAT counts as down, so auto-repeat records the key again and queues control
    // characters again.
    const bool down = action != GLFW_RELEASE;
    if (isSystemKey(key, mods)) {
        if (const std::optional<unsigned> code = systemKeyCode(key)) {
            recordKey(*code, down);
        }
        return;
    }
    if (const std::optional<std::uint32_t> unit = controlCharacter(key)) {
        if (down) {
            queue(keyEvent(*unit));
        }
        return;
    }
    // Space must be tested before hasCharacter, whose range starts at Space and would drop it.
    if (key == GLFW_KEY_SPACE) {
        recordKey(input::kKeySpace, down);
        return;
    }
    if (hasCharacter(key)) {
        return;
    }
    recordKey(keyCode(key), down);
}

void InputTranslator::character(std::uint32_t codepoint) {
    if (codepoint > 0x10FFFF) {
        return;
    }
    // Split into a surrogate pair: 0x1F600 gives offset 0xF600, so 0xD83D then 0xDE00.
    if (codepoint > 0xFFFF) {
        const std::uint32_t offset = codepoint - 0x10000;
        queue(keyEvent(0xD800 + (offset >> 10)));
        queue(keyEvent(0xDC00 + (offset & 0x3FF)));
        return;
    }
    queue(keyEvent(codepoint));
}

InputTranslator::Point InputTranslator::toLogical(WindowPoint point) {
    // Until the game sets its display mode, the logical screen is the window itself.
    if (currentDisplayMode.width <= 0.0f || currentDisplayMode.height <= 0.0f) {
        return {static_cast<float>(point.x), static_cast<float>(point.y)};
    }
    // With a 1280-pixel-wide window and a 640-wide mode, window x 100 becomes 50.
    return {static_cast<float>(point.x) * currentDisplayMode.width / windowSize.width,
            static_cast<float>(point.y) * currentDisplayMode.height / windowSize.height};
}

InputTranslator::Point InputTranslator::placePointer(WindowPoint at) {
    pointer_ = at;
    const Point point = toLogical(at);
    mouseCursor.x.store(point.x);
    mouseCursor.y.store(point.y);
    return point;
}

void InputTranslator::noteMouseActivity() {
    // Set once; mouseButton calls this before leftReleased dereferences it, so it is always set
    // there.
    if (!referenceTick_) {
        referenceTick_ = ticks_();
    }
}

void InputTranslator::leftPressed() {
    const Press press{ticks_(), pointer_};
    const Point point = toLogical(pointer_);
    // A second press within 500 ms and 4 window pixels of the remembered one queues only a double
    // click; clearing lastPress_ makes a third press start a new pair.
    if (lastPress_ && isDoubleClick(press)) {
        lastPress_.reset();
        InputEvent event;
        event.type = input::kDoubleClick;
        event.x = point.x;
        event.y = point.y;
        queue(event);
        return;
    }
    lastPress_ = press;
    // With buttonDown_ still set, the press is remembered for double clicks but queues no second
    // began.
    if (buttonDown_) {
        return;
    }
    buttonDown_ = true;
    moved_ = false;
    queuePointer(input::kPointerBegan, input::kCompanionBegan, point);
}

void InputTranslator::leftReleased() {
    buttonDown_ = false;
    // Time is measured from referenceTick_, not from this press: with it at 1000, a still release
    // at 1150 is a tap and at 1300 an ended.
    const bool isTap = !moved_ && ticks_() - *referenceTick_ <= kTapMilliseconds;
    queuePointer(isTap ? input::kTap : input::kPointerEnded, input::kCompanionEnded,
                 toLogical(pointer_));
}

bool InputTranslator::isDoubleClick(const Press& press) const {
    // Unsigned tick subtraction; distances are compared in window pixels, before any scaling.
    return press.tick - lastPress_->tick <= kDoubleClickMilliseconds &&
           std::abs(press.at.x - lastPress_->at.x) <= kDoubleClickPixels &&
           std::abs(press.at.y - lastPress_->at.y) <= kDoubleClickPixels;
}

void InputTranslator::recordKey(unsigned code, bool down) {
    keys_.setKey(code, down);
    // Every recorded key change is followed by a key event with unit 0.
    queue(keyEvent(0));
}

void InputTranslator::queuePointer(std::uint32_t type, std::uint32_t companionType, Point point) {
    InputEvent event;
    event.x = point.x;
    event.y = point.y;
    // The companion has pointerId 0 and itself as previous; the main event has pointerId -1 and
    // lastPosition_ as previous, e.g. 10,10 for a move to 12,15.
    if (companionType != input::kNoEvent) {
        event.type = companionType;
        event.previousX = point.x;
        event.previousY = point.y;
        event.pointerId = 0;
        queue(event);
    }
    event.type = type;
    event.previousX = lastPosition_.x;
    event.previousY = lastPosition_.y;
    event.pointerId = -1;
    queue(event);
    // Updated even when the pool dropped the events, so the next event starts from this point.
    lastPosition_ = point;
}

void InputTranslator::queue(const InputEvent& event) {
    InputEvent* pooled = input::InputEventPool::allocate();
    // When the pool is exhausted, the event is lost and nothing retries it.
    if (pooled == nullptr) {
        VANTREL_LOG(logWARNING) << "InputTranslator: every input event is in use; input dropped";
        return;
    }
    *pooled = event;
    queue_.push(pooled);
}

}  // namespace vantrel::platform
