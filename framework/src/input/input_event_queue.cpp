/*
 * Keeps the process's single event queue, created lazily and destroyed on demand, and links events
 * through their `next` fields under the queue's mutex; pop is also what the pool uses to take back
 * the oldest event when it is empty.
 */
#include "input/input_event_queue.h"

#include <mutex>

#include "platform/linux/clock.h"

namespace vantrel::input {

namespace {

std::mutex instanceMutex;
std::unique_ptr<InputEventQueue> queueInstance;

}  // namespace

InputEventQueue& InputEventQueue::instance() {
    const std::lock_guard lock(instanceMutex);
    if (!queueInstance) {
        queueInstance = std::make_unique<InputEventQueue>();
    }
    return *queueInstance;
}

void InputEventQueue::destroyInstance() {
    std::unique_ptr<InputEventQueue> queue;
    {
        const std::lock_guard lock(instanceMutex);
        // The queue is taken out under the lock but deleted only when `queue` goes out of scope,
        // after the lock is released.
        queue = std::move(queueInstance);
    }
}

InputEventQueue::~InputEventQueue() {
    clear();
}

void InputEventQueue::clear() {
    while (InputEvent* event = pop()) {
        InputEventPool::release(event);
    }
}

void InputEventQueue::push(InputEvent* event) {
    const std::lock_guard lock(mutex_);
    event->next = nullptr;
    event->time = platform::getTime();
    if (head_ != nullptr) {
        tail_->next = event;
    } else {
        head_ = event;
    }
    tail_ = event;
}

InputEvent* InputEventQueue::pop() {
    const std::lock_guard lock(mutex_);
    InputEvent* event = head_;
    if (event != nullptr) {
        head_ = event->next;
        event->next = nullptr;
    }
    return event;
}

}  // namespace vantrel::input
