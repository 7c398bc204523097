#pragma once

#include <cstdint>

namespace vantrel::input {

enum InputEventType : std::uint32_t {
    kTap = 0,
    kPointerBegan = 1,
    kPointerMoved = 2,
    kPointerEnded = 3,
    kRightButton = 8,
    kDoubleClick = 9,
    kKey = 10,
    kWheel = 11,
    kHover = 12,
    kCompanionBegan = 13,
    kCompanionMoved = 14,
    kCompanionEnded = 15,
    kTouchIndicator = 18,
    kNoEvent = 65535,
};

// The character unit of a key event for Escape.
inline constexpr std::uint32_t kEscapeCharacter = 27;

// One input record, taken from InputEventPool and given back to it after dispatch. Positions are
// in logical screen units; `next` links the record into the event queue.
struct InputEvent {
    std::uint32_t type = kNoEvent;
    float x = 0.0f;
    float y = 0.0f;
    // The previous pointer event's position; for a wheel event 1.0 and the scroll step.
    float previousX = 0.0f;
    float previousY = 0.0f;
    // The UTF-16 unit of a character event, else 0.
    std::uint32_t key = 0;
    InputEvent* next = nullptr;
    // Seconds, set when the event is queued.
    double time = 0.0;
    // -1 for ordinary mouse events, 0 for companion records.
    std::int32_t pointerId = -1;
};

// Escape pressed: the way back out of most pages.
inline bool isEscapeKey(const InputEvent& event) {
    return event.type == kKey && event.key == kEscapeCharacter;
}

}  // namespace vantrel::input
