#pragma once

#include <memory>

#include "common/recursive_mutex.h"
#include "input/input_event.h"
#include "input/input_event_pool.h"

namespace vantrel::input {

// First-in-first-out list of input events: the main thread appends, the engine thread drains it
// once per frame. The list runs through the events' own links.
class InputEventQueue {
  public:
    // The process's queue, made empty on first use by whichever thread comes first.
    static InputEventQueue& instance();
    // Engine shutdown: the queued events go back to the pool and the queue is deleted.
    static void destroyInstance();

    InputEventQueue() = default;
    InputEventQueue(const InputEventQueue&) = delete;
    InputEventQueue& operator=(const InputEventQueue&) = delete;
    ~InputEventQueue();

    // Appends the event, stamped with the current time, and takes it over.
    void push(InputEvent* event);
    // Detaches the oldest event, or answers null when the queue is empty.
    InputEvent* pop();
    // Gives every queued event back to the pool.
    void clear();

    // Hands every queued event, oldest first, to the receiver's handleEvent, then back to the
    // pool. Events queued while the drain runs are handled in the same drain.
    template <class Receiver>
    void dispatchTo(Receiver& receiver) {
        for (;;) {
            const std::unique_ptr<InputEvent, InputEventPool::Releaser> event(pop());
            if (!event) {
                return;
            }
            receiver.handleEvent(*event);
        }
    }

    template <class Receiver>
    void drawStateMachine(Receiver& receiver) {
        receiver.draw();
    }

  private:
    engine::RecursiveMutex mutex_;
    InputEvent* head_ = nullptr;
    // Not reset when the list empties: an append tests the head.
    InputEvent* tail_ = nullptr;
};

}  // namespace vantrel::input
