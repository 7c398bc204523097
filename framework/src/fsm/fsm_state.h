#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel::input {
struct InputEvent;
}

namespace vantrel::fsm {

template <class State>
class FSMGroup;

// A state of the machine. States are named by the hash of their lower-cased name ("group::name"
// for a member of a group); two states with the same id are the same state.
class FSMState {
  public:
    explicit FSMState(std::string_view name);
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;
    virtual ~FSMState() = default;

    virtual bool isGroup() const { return false; }
    virtual void enter() { active_ = true; }
    virtual void exit() { active_ = false; }
    // Once a frame while on a stack, covered or not; the frame delta comes from the engine.
    virtual void update() {}

    std::uint32_t id() const { return id_; }
    bool isActive() const { return active_; }
    // Set while the state is the top of its group's stack.
    bool isOnTop() const { return onTop_; }

  private:
    template <class State>
    friend class FSMGroup;

    std::uint32_t id_;
    bool active_ = false;
    bool onTop_ = false;
};

// The states of the game: they also take input events and draw.
class GameState : public FSMState {
  public:
    using FSMState::FSMState;

    // True when the state consumed the event, which then goes no further down the stack. The
    // event is valid only during the call.
    virtual bool handleEvent(input::InputEvent* event);
    virtual void draw() {}
};

}  // namespace vantrel::fsm
