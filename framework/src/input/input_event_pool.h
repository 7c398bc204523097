#pragma once

#include "input/input_event.h"

namespace vantrel::input {

// The 60 input events of the process. The pool never grows: when every event is out, the oldest
// one still waiting in the queue is taken back and handed out again, so a flood of input loses
// its oldest unhandled events.
class InputEventPool {
  public:
    static constexpr unsigned kCapacity = 60;

    // A fresh event, or null when all 60 are held outside the queue.
    static InputEvent* allocate();
    static void release(InputEvent* event);

    struct Releaser {
        void operator()(InputEvent* event) const { release(event); }
    };
};

}  // namespace vantrel::input
