/*
 * Checks InputEventQueue against the shared pool. It covers arrival order, reuse after the queue
 * empties, time stamping with platform::getTime, draining with dispatchTo, and handing events back
 * to the pool. eventOfType takes records from the pool. Tests that pop events release them
 * themselves. The dispatch and destruction tests rely on the queue to give its events back.
 * Recorder is the handler that dispatchTo calls once per event through handleEvent.
 */
#include "input/input_event_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/input_event_pool.h"
#include "platform/linux/clock.h"

namespace vantrel::input {
namespace {

// Takes a record from the shared pool and sets only its type; whoever pops or dispatches it is
// responsible for returning it.
InputEvent* eventOfType(std::uint32_t type) {
    InputEvent* event = InputEventPool::allocate();
    event->type = type;
    return event;
}

// Records the types it is handed; can queue one more event during the drain.
struct Recorder {
    void handleEvent(InputEvent& event) {
        types.push_back(event.type);
        // The flag is cleared before pushing, so exactly one extra event of type 99 joins the
        // queue during a drain.
        if (queueDuringDrain) {
            queueDuringDrain = false;
            queue->push(eventOfType(99));
        }
    }

    InputEventQueue* queue = nullptr;
    bool queueDuringDrain = false;
    std::vector<std::uint32_t> types;
};

TEST(InputEventQueueTest, KeepsArrivalOrderAndRestartsAtTheHeadOnceEmpty) {
    InputEventQueue queue;
    EXPECT_EQ(queue.pop(), nullptr);

    InputEvent* first = eventOfType(1);
    InputEvent* second = eventOfType(2);
    queue.push(first);
    queue.push(second);
    EXPECT_EQ(queue.pop(), first);
    // Popping unlinks the event, so its next is reset even though second was queued behind it.
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(queue.pop(), second);
    EXPECT_EQ(queue.pop(), nullptr);

    // The stale tail must not swallow an event pushed into the emptied queue.
    queue.push(first);
    EXPECT_EQ(queue.pop(), first);
    EXPECT_EQ(queue.pop(), nullptr);
    // Popped events belong to the caller and must go back to the pool by hand.
    InputEventPool::release(first);
    InputEventPool::release(second);
}

TEST(InputEventQueueTest, StampsEventsWithTheTimeTheyArrive) {
    InputEventQueue queue;
    const double before = platform::getTime();
    queue.push(eventOfType(1));
    InputEvent* event = queue.pop();
    EXPECT_GE(event->time, before);
    // The stamp falls between two clock readings taken around the push and pop.
    EXPECT_LE(event->time, platform::getTime());
    InputEventPool::release(event);
}

TEST(InputEventQueueTest, DispatchHandsOverEveryEventIncludingThoseQueuedMeanwhile) {
    InputEventQueue queue;
    Recorder recorder{&queue, true};
    queue.push(eventOfType(1));
    queue.push(eventOfType(2));
    queue.dispatchTo(recorder);
    // Type 99 was pushed while event 1 was being handled, yet it is still handed over after 2, so
    // dispatch runs until the queue is empty.
    EXPECT_EQ(recorder.types, (std::vector<std::uint32_t>{1, 2, 99}));
    EXPECT_EQ(queue.pop(), nullptr);
}

TEST(InputEventQueueTest, DispatchedAndDestroyedQueuesGiveTheirEventsBack) {
    // More rounds than the pool has events: a lost event would run it dry.
    for (unsigned round = 0; round < 3 * InputEventPool::kCapacity; ++round) {
        InputEventQueue queue;
        queue.push(eventOfType(1));
        Recorder recorder;
        queue.dispatchTo(recorder);
        // This event is still queued when the queue goes out of scope, so only the destructor can
        // return it.
        queue.push(eventOfType(2));
    }
    std::vector<InputEvent*> events;
    // Allocating the full capacity after 3 * kCapacity rounds shows that no round kept an event.
    for (unsigned i = 0; i < InputEventPool::kCapacity; ++i) {
        events.push_back(InputEventPool::allocate());
        ASSERT_NE(events.back(), nullptr);
    }
    for (InputEvent* event : events) {
        InputEventPool::release(event);
    }
}

}  // namespace
}  // namespace vantrel::input
