/*
 * Checks the shared event pool: records come out reset, an empty pool takes back the oldest event
 * waiting in the shared queue, and it gives null once every event is held outside that queue. The
 * pool and the queue instance are process-wide. The fixture records each event it takes in held_,
 * and TearDown gives them all back along with anything still queued, so the next test starts with
 * a full pool.
 */
#include "input/input_event_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/input_event_queue.h"

namespace vantrel::input {
namespace {

class InputEventPoolTest : public testing::Test {
  protected:
    // Drains the shared queue first, because an event left queued would otherwise stay out of the
    // pool for every later test.
    void TearDown() override {
        while (InputEvent* event = InputEventQueue::instance().pop()) {
            InputEventPool::release(event);
        }
        for (InputEvent* event : held_) {
            InputEventPool::release(event);
        }
    }

    InputEvent* take() {
        InputEvent* event = InputEventPool::allocate();
        held_.push_back(event);
        return event;
    }

    std::vector<InputEvent*> held_;
};

TEST_F(InputEventPoolTest, HandsOutFreshRecords) {
    InputEvent* event = take();
    EXPECT_EQ(event->type, kNoEvent);
    EXPECT_EQ(event->key, 0u);
    EXPECT_EQ(event->next, nullptr);
    EXPECT_EQ(event->pointerId, -1);
}

TEST_F(InputEventPoolTest, WhenEmptyReusesTheOldestQueuedEvent) {
    std::vector<InputEvent*> queued;
    for (unsigned i = 0; i < InputEventPool::kCapacity; ++i) {
        InputEvent* event = InputEventPool::allocate();
        ASSERT_NE(event, nullptr);
        // Five events wait in the queue and the rest are held, so the next allocate finds the pool
        // empty but has queued events to reclaim.
        if (i < 5) {
            event->type = kHover;
            InputEventQueue::instance().push(event);
            queued.push_back(event);
        } else {
            held_.push_back(event);
        }
    }

    InputEvent* reused = InputEventPool::allocate();
    // The reclaimed record is the first one queued, and it comes back reset to kNoEvent although
    // it was queued as kHover.
    EXPECT_EQ(reused, queued[0]);
    EXPECT_EQ(reused->type, kNoEvent);
    held_.push_back(reused);
    // The other four stay queued in their order; each moves to held_ after its pop so that
    // TearDown releases it.
    for (std::size_t i = 1; i < queued.size(); ++i) {
        EXPECT_EQ(InputEventQueue::instance().pop(), queued[i]);
        held_.push_back(queued[i]);
    }
    EXPECT_EQ(InputEventQueue::instance().pop(), nullptr);
}

TEST_F(InputEventPoolTest, GivesNothingWhenEveryEventIsHeldOutsideTheQueue) {
    for (unsigned i = 0; i < InputEventPool::kCapacity; ++i) {
        ASSERT_NE(take(), nullptr);
    }
    EXPECT_EQ(InputEventPool::allocate(), nullptr);
}

}  // namespace
}  // namespace vantrel::input
