#pragma once

#include "pages/front_end.h"
#include "states/init_term_state.h"
#include "states/menu_states_group.h"

class SaveGame;

namespace tav {

// The game's whole state tree: "MainFSM" holds "initTerm" (start-up) and "menu_group" (every
// page). Made by the engine at start-up, which then enters the root; no state is made or
// destroyed while the game runs. One machine lives at a time; pages and the level reach it
// through the FrontEnd they are given.
class FSM final : public GameFSM {
  public:
    FSM(SaveGame& save, FrontEndServices services);
    ~FSM() override;

    // The live machine, for code that is given no FrontEnd; there must be one.
    static FSM& getInstance();

    states::MenuStatesGroup& menuGroup() { return menuGroup_; }

  private:
    FrontEnd frontEnd_;
    states::InitTermState initTerm_;
    states::MenuStatesGroup menuGroup_;
};

}  // namespace tav
