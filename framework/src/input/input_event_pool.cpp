#include "input/input_event_pool.h"

#include <new>

#include "common/fixed_size_pool.h"
#include "input/input_event_queue.h"

namespace vantrel::input {

namespace {

using EventSlots = LockedFixedSizePool<sizeof(InputEvent), InputEventPool::kCapacity>;

// Never destroyed, so events given back by other static objects' destructors find it.
EventSlots& pool() {
    static EventSlots* const events = new EventSlots;
    return *events;
}

}  // namespace

InputEvent* InputEventPool::allocate() {
    if (void* slot = pool().tryAllocate()) {
        return new (slot) InputEvent;
    }
    InputEvent* oldest = InputEventQueue::instance().pop();
    if (oldest != nullptr) {
        *oldest = InputEvent{};
    }
    return oldest;
}

void InputEventPool::release(InputEvent* event) {
    pool().free(event);
}

}  // namespace vantrel::input
