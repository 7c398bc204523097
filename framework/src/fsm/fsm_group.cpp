/*
 * Keeps a group's member table, its active stack and the onTop_ flags of the states on that stack.
 * push clears the flag of the covered top and sets it on the new state before entering it.
 * popState clears the flag, exits the state, then sets the flag on the state it uncovers. The
 * lookups search the table alone, the table and nested groups depth first, or the table for the
 * member on the way to a state. GameGroup runs the group's frame through these stack accessors.
 */
#include "fsm/fsm_group.h"

#include <cstddef>

#include "logging/assertion.h"

namespace vantrel::fsm {

template <class State>
void FSMGroup<State>::addState(State* state) {
    if (tableCount_ == kTableSize) {
        VANTREL_ASSERT(false && "This group has too many elements!");
    }
    // The table only grows, so a member keeps its place and lookups keep their table order.
    table_[static_cast<std::size_t>(tableCount_++)] = state;
    // Only the first state added becomes initial; later additions leave it as it is.
    if (initialState_ == nullptr) {
        initialState_ = state;
    }
}

template <class State>
void FSMGroup<State>::push(State* newState) {
    // clang-format off
    VANTREL_ASSERT(( newState != NULL ) && "state not found!");
    // clang-format on
    VANTREL_ASSERT(stackCount_ < kStackSize && "This group's stack is full!");
    if (State* covered = top()) {
        covered->onTop_ = false;
    }
    stack_[static_cast<std::size_t>(stackCount_++)] = newState;
    // The flag is set before enter runs, so the new state sees itself on top during its own enter.
    newState->onTop_ = true;
    newState->enter();
}

template <class State>
bool FSMGroup<State>::popState() {
    State* currentState = nullptr;
    if (stackCount_ > 0) {
        currentState = stack_[static_cast<std::size_t>(--stackCount_)];
        stack_[static_cast<std::size_t>(stackCount_)] = nullptr;
        // The state is off the stack before its exit runs, so top() already returns the state
        // below it during the exit.
        currentState->onTop_ = false;
    }
    // clang-format off
    VANTREL_ASSERT(( currentState != NULL ) && "no state to pop");
    // clang-format on
    currentState->exit();
    if (State* uncovered = top()) {
        uncovered->onTop_ = true;
    }
    // For example, popping a two-state stack returns true and popping a one-state stack returns
    // false.
    return stackCount_ > 0;
}

template <class State>
State* FSMGroup<State>::top() const {
    return stackCount_ > 0 ? stack_[static_cast<std::size_t>(stackCount_ - 1)] : nullptr;
}

template <class State>
State* FSMGroup<State>::findState(std::uint32_t id) const {
    for (int i = 0; i < tableCount_; ++i) {
        State* member = table_[static_cast<std::size_t>(i)];
        if (member->id() == id) {
            return member;
        }
    }
    return nullptr;
}

template <class State>
State* FSMGroup<State>::findStateRecursive(std::uint32_t id) const {
    for (int i = 0; i < tableCount_; ++i) {
        State* member = table_[static_cast<std::size_t>(i)];
        if (member->id() == id) {
            return member;
        }
        // A group that lacks the state does not end the search: a later member may hold it.
        if (const FSMGroup* group = asGroup(member)) {
            if (State* found = group->findStateRecursive(id)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class State>
State* FSMGroup<State>::findMemberLeadingTo(std::uint32_t id) const {
    for (int i = 0; i < tableCount_; ++i) {
        State* member = table_[static_cast<std::size_t>(i)];
        const FSMGroup* group = asGroup(member);
        // The first match in table order is returned. For example, when nested group B in this
        // table holds the target, B is returned, not the target.
        if (member->id() == id || (group != nullptr && group->findStateRecursive(id) != nullptr)) {
            return member;
        }
    }
    return nullptr;
}

template <class State>
FSMGroup<State>* FSMGroup<State>::asGroup(State* state) {
    // The cast depends on isGroup, so every State that reports true must derive from FSMGroup.
    return state != nullptr && state->isGroup() ? static_cast<FSMGroup*>(state) : nullptr;
}

template class FSMGroup<GameState>;

void GameGroup::enter() {
    GameState::enter();
    // The push goes on top of whatever the stack holds, after the base enter has marked the group
    // active.
    push(initialState());
}

void GameGroup::exit() {
    while (stackCount() > 0) {
        // Each popState exits the top state, so members leave top first before the group itself is
        // marked inactive.
        popState();
    }
    GameState::exit();
}

void GameGroup::update() {
    for (int i = 0; i < stackCount(); ++i) {
        stackEntry(i)->update();
    }
}

bool GameGroup::handleEvent(input::InputEvent* event) {
    for (int i = stackCount() - 1; i >= 0; --i) {
        if (stackEntry(i)->handleEvent(event)) {
            return true;
        }
    }
    return false;
}

void GameGroup::draw() {
    for (int i = 0; i < stackCount(); ++i) {
        stackEntry(i)->draw();
    }
}

}  // namespace vantrel::fsm
