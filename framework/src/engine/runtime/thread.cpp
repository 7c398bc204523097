#include "engine/runtime/thread.h"

#include "logging/assertion.h"

namespace vantrel::engine {

Thread::~Thread() {
    awaitEnd();
}

void Thread::awaitEnd() {
    if (!thread_.joinable()) {
        return;
    }
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

void Thread::start() {
    VANTREL_ASSERT(!thread_.joinable());
    // Set before the thread exists, so a poll right after start reads true however late the
    // new thread begins.
    setRunning(true);
    try {
        thread_ = std::thread(ThreadProto{this});
    } catch (...) {
        setRunning(false);
        throw;
    }
}

void Thread::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void Thread::ThreadProto::operator()() const {
    thread->run();
    // The release publishes everything run() did; nothing may touch *thread after it.
    thread->setRunning(false);
}

}  // namespace vantrel::engine
