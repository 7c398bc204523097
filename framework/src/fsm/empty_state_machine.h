#pragma once

#include "fsm/fsm.h"
#include "fsm/fsm_group.h"
#include "fsm/fsm_state.h"

namespace vantrel::fsm {

// A machine whose root holds one state that does nothing: frames run and nothing is drawn.
// What the program runs while the game supplies no state tree of its own.
class EmptyStateMachine final : public FSM<GameState, GameGroup> {
  public:
    EmptyStateMachine() { root().addState(&idle_); }

  private:
    GameState idle_{"idle"};
};

}  // namespace vantrel::fsm
