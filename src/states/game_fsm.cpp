/*
 * Builds the game's root state machine from the start-up state and the page group. A file-wide
 * pointer is set when a machine is constructed and cleared when it is destroyed, so getInstance
 * only works while one exists.
 */
#include "states/game_fsm.h"

#include "logging/assertion.h"

namespace tav {

namespace {

// Engine thread only, like everything the machine does.
FSM* liveMachine = nullptr;

}  // namespace

FSM::FSM(SaveGame& save, FrontEndServices services)
    : frontEnd_{*this, std::move(services)},
      initTerm_(save, frontEnd_),
      menuGroup_(frontEnd_, save) {
    VANTREL_ASSERT(liveMachine == nullptr && "one game state machine at a time");
    // initTerm is added before the page group, which makes it the root's first state.
    root().addState(&initTerm_);
    root().addState(&menuGroup_);
    liveMachine = this;
}

FSM::~FSM() {
    liveMachine = nullptr;
}

FSM& FSM::getInstance() {
    VANTREL_ASSERT(liveMachine != nullptr && "the game state machine does not exist");
    return *liveMachine;
}

}  // namespace tav
