/*
 * Gives each state the hash of its name as its id, and makes plain game states leave input
 * unconsumed.
 */
#include "fsm/fsm_state.h"

#include "math/strings.h"

namespace vantrel::fsm {

FSMState::FSMState(std::string_view name) : id_(math::hashName(name)) {}

bool GameState::handleEvent(input::InputEvent*) {
    return false;
}

}  // namespace vantrel::fsm
