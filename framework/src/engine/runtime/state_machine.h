#pragma once

namespace vantrel::input {
struct InputEvent;
}

namespace vantrel::engine {

// The game's state machine as the engine drives it, on the engine thread: the root is entered
// once at the end of start-up, then each frame it is updated, drawn, handed the queued input
// events and finally carries out the state changes requested during the frame. At shutdown
// every state is popped.
class StateMachine {
  public:
    virtual ~StateMachine() = default;

    virtual void enterRoot() = 0;
    // States read the frame delta from the engine.
    virtual void update() = 0;
    virtual void draw() = 0;
    // The event goes back to its pool right after the call: nobody may keep it.
    virtual void handleEvent(input::InputEvent& event) = 0;
    virtual void processRequests() = 0;
    virtual void popAll() = 0;
};

}  // namespace vantrel::engine
