#pragma once

#include <functional>

#include "fsm/fsm.h"
#include "platform/linux/display_mode.h"

namespace tav {

// The game's state machine as its pages see it: where they post their requests.
using GameFSM = vantrel::fsm::FSM<vantrel::fsm::GameState, vantrel::fsm::GameGroup>;

// What the program's shell does for the game: it owns the window and the main loop, which the
// game's layer cannot reach itself.
struct FrontEndServices {
    // Switches the display and the window to the mode, which becomes the logical screen.
    std::function<void(const vantrel::platform::DisplayMode&)> setDisplayMode;
    // The modes the display offers, and the size the shell made the window at, which it chose
    // among them: a saved size the display does not offer gives way to it.
    std::function<const vantrel::platform::DisplayModeProvider&()> displayModes;
    std::function<vantrel::platform::Size()> windowSize;
    // Ends the program: the engine finishes its frame and every state exits.
    std::function<void()> quit;
};

// What every page of the game reaches beyond its own widgets.
struct FrontEnd {
    GameFSM& requests;
    FrontEndServices services;
};

}  // namespace tav
