#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vantrel::platform {

// Hands jobs from other threads to the main thread, which alone may touch GLFW's windows and
// monitors, and lets the caller wait for them. The main thread never takes another thread's lock
// while it serves, so a caller holding the engine mutex cannot deadlock it.
class MainThreadMailbox {
  public:
    // `wake` interrupts the main thread's wait for events; it is called from the posting thread.
    explicit MainThreadMailbox(std::function<void()> wake);

    // On the calling thread, which becomes the main thread: accept jobs from now on.
    void open();
    // Main thread, at the end of its loop: refuse jobs; waiting callers give up.
    void close();

    // Runs the job on the main thread and returns when it has run: at once when called there,
    // else through the mailbox. Answers false, without running it, when the mailbox is closed.
    bool call(const std::function<void()>& job);

    // Main thread: runs the posted job, if any.
    void serve();

  private:
    // A job waiting in the mailbox; it lives on its caller's stack until the caller returns.
    struct Post {
        const std::function<void()>* job = nullptr;
        bool done = false;
    };

    std::function<void()> wake_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::thread::id owner_;
    Post* post_ = nullptr;
};

MainThreadMailbox& mainThreadMailbox();

}  // namespace vantrel::platform
