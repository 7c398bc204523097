#pragma once

#include <cstdint>

#include "fsm/fsm_state.h"
#include "pages/front_end.h"
#include "platform/linux/display_mode.h"
#include "profile/language_code.h"

class SaveGame;

namespace tav::states {

// The language folder of each saved language index, as the save knows them.
using ::languageCode;
// The display size of a saved resolution index; 1024 x 768 for an index outside 0..8.
vantrel::platform::Size displaySize(std::uint32_t resolutionIndex);

// "initTerm", the root's first state. Made with the state machine: reads the save and points
// file lookup and texts at the saved language. Entered once: applies the saved screen size and
// volumes, starts the main music, prepares what every page shares (styles, the game's widget
// types, the design size, the button sounds, the cursor) and opens the menus. It then stays at
// the bottom of the root for the whole run, and exits last as the game ends: a save that could
// not be written in play is written then.
class InitTermState final : public vantrel::fsm::GameState {
  public:
    InitTermState(SaveGame& save, FrontEnd& frontEnd);

    void enter() override;
    void exit() override;
    bool handleEvent(vantrel::input::InputEvent* event) override;

  private:
    SaveGame& save_;
    FrontEnd& frontEnd_;
};

}  // namespace tav::states
