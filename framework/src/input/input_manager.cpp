/*
 * Records key presses into a 256-byte table with per-frame edge flags, and once a frame turns the
 * previous frame's keys into the virtual pad's axes and buttons before copying the table forward.
 * Pads carry their own current and previous pair; updatePointer masks absent pads, refreshes the
 * extra button's edges and copies current into previous, so update must run before updatePointer
 * in a frame, as updateAll does.
 */
#include "input/input_manager.h"

#include <cctype>

#include "logging/assertion.h"

namespace vantrel::input {

namespace {

// The keys behind the virtual pad's buttons 0 to 11: the arrows, Z, X, A, S, D, C, 33 and 0.
constexpr std::array<unsigned, 12> kVirtualPadButtonKeys{
    kKeyUp, kKeyDown, kKeyLeft, kKeyRight, 'Z', 'X', 'A', 'S', 'D', 'C', 33, kKeyOther};

// Each byte stands alone, so relaxed order suffices.
constexpr auto kRelaxed = std::memory_order_relaxed;

}  // namespace

InputManager& InputManager::instance() {
    static InputManager manager;
    return manager;
}

InputManager::InputManager() {
    // pads_[0] is the virtual pad from construction on.
    attachVirtualPad(pads_[0]);
}

unsigned InputManager::tableIndex(unsigned code) {
    VANTREL_ASSERT(code < 256);
    // Lower-case letters share the upper-case byte, so 'a' (97) and 'A' (65) both use index 65.
    return static_cast<unsigned>(std::toupper(static_cast<int>(code)));
}

void InputManager::setKey(unsigned code, bool down) {
    const unsigned index = tableIndex(code);
    const bool previousDown = (previousKeys_[index].load(kRelaxed) & kIsDown) != 0;
    // Edges compare against the last copied frame: pressing A when previousKeys_ saw it up gives
    // kIsDown | kWentDown, which is 3.
    keys_[index].store(recordChange(keys_[index].load(kRelaxed), down, previousDown), kRelaxed);
}

std::uint8_t InputManager::getKeyState(unsigned code) const {
    return keys_[tableIndex(code)].load(kRelaxed);
}

void InputManager::setPadButton(PadState& pad, unsigned button, bool down) {
    VANTREL_ASSERT(button < pad.current.buttons.size());
    const bool previousDown = (pad.previous.buttons[button] & kIsDown) != 0;
    pad.current.buttons[button] = recordChange(pad.current.buttons[button], down, previousDown);
}

void InputManager::attachVirtualPad(PadState& pad) {
    virtualPad_ = &pad;
    pad.present = true;
}

PadState& InputManager::pad(unsigned index) {
    VANTREL_ASSERT(index < kPadCount);
    return pads_[index];
}

void InputManager::update() {
    const auto wasDown = [this](unsigned code) {
        return (previousKeys_[code].load(kRelaxed) & kIsDown) != 0;
    };
    if (virtualPad_ != nullptr) {
        // An axis keeps its value while neither of its keys is down.
        std::array<float, 4>& axes = virtualPad_->current.axes;
        // The pad reads previousKeys_, which still hold last frame's keys until the loop below
        // copies them; if Left and Right are both down, Right is checked last and -1 wins.
        if (wasDown(kKeyLeft)) {
            axes[0] = 1.0f;
        }
        if (wasDown(kKeyRight)) {
            axes[0] = -1.0f;
        }
        if (wasDown(kKeyUp)) {
            axes[1] = 1.0f;
        }
        if (wasDown(kKeyDown)) {
            axes[1] = -1.0f;
        }
        for (unsigned button = 0; button < kVirtualPadButtonKeys.size(); ++button) {
            setPadButton(*virtualPad_, button, wasDown(kVirtualPadButtonKeys[button]));
        }
    }
    for (unsigned code = 0; code < keys_.size(); ++code) {
        previousKeys_[code].store(keys_[code].load(kRelaxed), kRelaxed);
    }
}

void InputManager::updatePointer(PadState& pad) {
    if (!pad.present) {
        // An absent pad reports centred axes and no held buttons but keeps its edge flags.
        pad.current.axes.fill(0.0f);
        for (std::uint8_t& button : pad.current.buttons) {
            button = static_cast<std::uint8_t>(button & ~kIsDown);
        }
    }
    const bool down = (pad.current.extraButton & kIsDown) != 0;
    const bool previousDown = (pad.previous.extraButton & kIsDown) != 0;
    pad.current.extraButton = recordChange(pad.current.extraButton, down, previousDown);
    pad.previous = pad.current;
}

void InputManager::updateAll() {
    update();
    for (PadState& pad : pads_) {
        updatePointer(pad);
    }
}

}  // namespace vantrel::input
