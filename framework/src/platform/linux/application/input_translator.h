#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "input/input_event.h"
#include "input/input_event_queue.h"
#include "input/input_manager.h"

namespace vantrel::platform {

// Turns GLFW's mouse and keyboard callbacks, on the main thread, into the input events and key
// changes the engine consumes, in the order the game's screens are built on. Pointer positions
// come in window pixels and are queued in logical screen units. Buttons and the wheel count
// where the last motion before them left the pointer: asking the window system where the
// pointer is now would place a press read late, after a slow frame, where the pointer went since.
class InputTranslator {
  public:
    using TickSource = std::function<std::uint32_t()>;

    static constexpr std::uint32_t kTapMilliseconds = 200;
    static constexpr std::uint32_t kDoubleClickMilliseconds = 500;
    static constexpr double kDoubleClickPixels = 4.0;

    InputTranslator(input::InputEventQueue& queue, input::InputManager& keys, TickSource ticks);

    // Where the pointer is before any motion: presses before the first move count there, and
    // the drawn cursor starts there.
    void pointerAt(double x, double y);
    void cursorMoved(double x, double y);
    // GLFW button and action codes.
    void mouseButton(int button, int action);
    // Vertical wheel movement in notches, positive away from the user; 0 is a sideways scroll,
    // which is ignored.
    void scrolled(double yOffset);
    // GLFW key, action and modifier codes.
    void key(int key, int action, int mods);
    // A Unicode code point, queued as UTF-16 units.
    void character(std::uint32_t codepoint);

    // The movement of the last wheel event in the window system's units, 120 a notch, positive
    // away from the user; 0 before the first. Any thread.
    float wheelDelta() const { return wheelDelta_.load(); }

  private:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };
    struct WindowPoint {
        double x = 0.0;
        double y = 0.0;
    };
    struct Press {
        std::uint32_t tick = 0;
        WindowPoint at;
    };

    static Point toLogical(WindowPoint point);
    // Takes `at` as where the pointer is, for the next buttons and the drawn cursor.
    Point placePointer(WindowPoint at);
    void noteMouseActivity();
    void leftPressed();
    void leftReleased();
    bool isDoubleClick(const Press& press) const;
    void recordKey(unsigned code, bool down);
    // A pointer event from the last position to `point`, which becomes the last position; with a
    // companion record of `companionType` queued first unless that is kNoEvent.
    void queuePointer(std::uint32_t type, std::uint32_t companionType, Point point);
    void queue(const input::InputEvent& event);

    input::InputEventQueue& queue_;
    input::InputManager& keys_;
    TickSource ticks_;

    // The tap rule's reference, taken at the first mouse callback of the run.
    std::optional<std::uint32_t> referenceTick_;
    // Where the last motion left the pointer.
    WindowPoint pointer_;
    // Where the last queued pointer event was.
    Point lastPosition_;
    bool buttonDown_ = false;
    bool moved_ = false;
    bool leftHeld_ = false;
    std::atomic<float> wheelDelta_{0.0f};
    // The last plain left press, while it may still become a double click.
    std::optional<Press> lastPress_;
};

}  // namespace vantrel::platform
