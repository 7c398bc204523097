#pragma once

#include <atomic>
#include <thread>

namespace vantrel::engine {

// A thread with a virtual body, started once. Other threads poll isRunning() to learn that the
// body has returned; clearing the flag is the thread's last touch of this object, so its owner
// may delete it as soon as it reads false.
class Thread {
  public:
    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // Waits for the thread to end unless called on that thread itself.
    virtual ~Thread();

    virtual void run() = 0;

    // Runs run() on a new thread; isRunning() is true from before this returns. Throws
    // std::system_error, not running, when no thread can be created.
    void start();

    // True from start until run() has returned.
    bool isRunning() const { return running_.load(std::memory_order_acquire); }

    // Waits until the thread has ended; nothing when it was never started or is joined.
    void join();

  protected:
    // Waits for the thread to end, or lets it go when called on it. Every final subclass calls
    // this first in its destructor: the base destructor would wait only once the subclass is
    // gone, while the new thread may not even have called run() yet.
    void awaitEnd();

    // For an object that stands for a thread it did not start.
    void setRunning(bool running) { running_.store(running, std::memory_order_release); }

  private:
    // The body of the new thread.
    struct ThreadProto {
        Thread* thread;
        void operator()() const;
    };

    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace vantrel::engine
