#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace vantrel::input {

// Key codes of the key table. Letters are stored upper-case; every other key is 0.
inline constexpr unsigned kKeyOther = 0;
inline constexpr unsigned kKeyLeft = 1;
inline constexpr unsigned kKeyRight = 2;
inline constexpr unsigned kKeyUp = 3;
inline constexpr unsigned kKeyDown = 4;
inline constexpr unsigned kKeySpace = 32;
inline constexpr unsigned kKeyControl = 35;
inline constexpr unsigned kKeyShift = 36;
inline constexpr unsigned kKeyAlt = 37;

// Flags of a key or button byte.
inline constexpr std::uint8_t kIsDown = 1;
inline constexpr std::uint8_t kWentDown = 2;
inline constexpr std::uint8_t kWentUp = 4;

// A key or button byte after a change to `down`. Went-down is set by a press that the previous
// frame saw up, went-up by a release that it saw down; both stay until the next change.
constexpr std::uint8_t recordChange(std::uint8_t state, bool down, bool previousDown) {
    if (down) {
        state = static_cast<std::uint8_t>(state & ~kWentUp & ~kWentDown);
        return static_cast<std::uint8_t>(state | kIsDown | (previousDown ? 0 : kWentDown));
    }
    state = static_cast<std::uint8_t>(state & ~kIsDown & ~kWentDown & ~kWentUp);
    return static_cast<std::uint8_t>(state | (previousDown ? kWentUp : 0));
}

struct PadInput {
    // Two sticks: axes 0 and 1, axes 2 and 3, each from -1 to 1.
    std::array<float, 4> axes{};
    std::array<std::uint8_t, 12> buttons{};
    // A further button byte with the same flags.
    std::uint8_t extraButton = 0;
};

// A gamepad-like record: this frame's input and the previous frame's copy.
struct PadState {
    PadInput current;
    PadInput previous;
    bool present = false;
};

// The key table with per-frame edge bits, and four pad records of which one follows the keys as
// a virtual pad. Keys are recorded on the main thread and read and copied on the engine thread,
// so each key byte is atomic; the pads belong to the engine thread.
class InputManager {
  public:
    static constexpr unsigned kPadCount = 4;

    static InputManager& instance();

    InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    void setKey(unsigned code, bool down);
    // The current byte of the key; letters are looked up upper-case.
    std::uint8_t getKeyState(unsigned code) const;

    // Button 0 to 11 of the pad, with the key edge rule against the pad's previous frame.
    void setPadButton(PadState& pad, unsigned button, bool down);
    void attachVirtualPad(PadState& pad);
    PadState& pad(unsigned index);

    // The per-frame step: the keys drive the virtual pad, then become the previous frame.
    void update();
    void updatePointer(PadState& pad);
    // update, then updatePointer on each pad in order.
    void updateAll();

  private:
    static unsigned tableIndex(unsigned code);

    std::array<std::atomic<std::uint8_t>, 256> keys_{};
    std::array<std::atomic<std::uint8_t>, 256> previousKeys_{};
    PadState* virtualPad_ = nullptr;
    std::array<PadState, kPadCount> pads_{};
};

}  // namespace vantrel::input
