#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "fsm/fsm_state.h"

namespace vantrel::fsm {

// A state that holds a table of member states and a stack of the active ones, bottom first. The
// group does not own its members: the concrete group embeds them.
template <class State>
class FSMGroup : public State {
  public:
    static constexpr int kStackSize = 16;
    static constexpr int kTableSize = 32;

    explicit FSMGroup(std::string_view name) : State(name) {}

    bool isGroup() const override { return true; }

    // Appends to the table; the first state added is the group's initial state.
    void addState(State* state);
    // Covers the current top, which stays on the stack, then enters the new state.
    void push(State* newState);
    // Exits the top state and uncovers the one below. True when states remain.
    bool popState();

    // Null when the stack is empty.
    State* top() const;
    int stackCount() const { return stackCount_; }
    State* stackEntry(int index) const { return stack_[static_cast<std::size_t>(index)]; }
    State* initialState() const { return initialState_; }

    // The member of this group's own table with the id, or null.
    State* findState(std::uint32_t id) const;
    // The state with the id anywhere in this group's tree, depth first in table order, or null.
    State* findStateRecursive(std::uint32_t id) const;
    // The member of this group's own table that is the state or a group holding it, or null.
    State* findMemberLeadingTo(std::uint32_t id) const;

    // The state as a group, or null when it is none.
    static FSMGroup* asGroup(State* state);

  private:
    std::array<State*, kStackSize> stack_{};
    int stackCount_ = 0;
    std::array<State*, kTableSize> table_{};
    int tableCount_ = 0;
    State* initialState_ = nullptr;
};

// Every group of the game. It passes the frame to all its active states: update and draw from
// the bottom of the stack up, input from the top down until a state consumes it.
class GameGroup : public FSMGroup<GameState> {
  public:
    using FSMGroup::FSMGroup;

    // Enters the initial state over whatever the stack holds.
    void enter() override;
    // Exits every state, top first.
    void exit() override;
    void update() override;
    bool handleEvent(input::InputEvent* event) override;
    void draw() override;
};

extern template class FSMGroup<GameState>;

}  // namespace vantrel::fsm
