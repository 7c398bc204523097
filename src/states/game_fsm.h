#pragma once

#include "pages/front_end.h"
#include "states/init_term_state.h"
#include "states/menu_states_group.h"

class SaveGame;

namespace tav {

// The game's whole state tree: "MainFSM" holds "initTerm" (start-up) and "menu_group" (every
// page). Made by the engine at start-up, which then enters the root; no state is made or
// destroyed while the game runs. The one live machine is reachable from anywhere for the code
// that hands data to a page before requesting it.
class FSM final : public GameFSM {
  public:
    FSM(SaveGame& save, FrontEndServices services);
    ~FSM() override;

    // The live machine; there must be one.
    static FSM& getInstance();

    states::InitTermState& initTerm() { return initTerm_; }
    states::MenuStatesGroup& menuGroup() { return menuGroup_; }

  private:
    FrontEnd frontEnd_;
    states::InitTermState initTerm_;
    states::MenuStatesGroup menuGroup_;
};

}  // namespace tav
