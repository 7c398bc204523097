#include "platform/linux/main_thread_mailbox.h"

#include <GLFW/glfw3.h>

namespace vantrel::platform {

MainThreadMailbox::MainThreadMailbox(std::function<void()> wake) : wake_(std::move(wake)) {}

void MainThreadMailbox::open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    owner_ = std::this_thread::get_id();
}

void MainThreadMailbox::close() {
    const std::lock_guard lock(mutex_);
    open_ = false;
    // A job not yet served is dropped; its caller sees that it was not run.
    post_ = nullptr;
    changed_.notify_all();
}

bool MainThreadMailbox::call(const std::function<void()>& job) {
    std::unique_lock lock(mutex_);
    if (!open_) {
        return false;
    }
    if (std::this_thread::get_id() == owner_) {
        lock.unlock();
        job();
        return true;
    }
    changed_.wait(lock, [this] { return !open_ || post_ == nullptr; });
    if (!open_) {
        return false;
    }
    Post post{&job};
    post_ = &post;
    lock.unlock();
    wake_();
    lock.lock();
    changed_.wait(lock, [&] { return post.done || post_ != &post; });
    return post.done;
}

void MainThreadMailbox::serve() {
    std::unique_lock lock(mutex_);
    Post* post = post_;
    if (post == nullptr) {
        return;
    }
    // Other callers wait while the job runs: the slot stays taken until it is done.
    lock.unlock();
    (*post->job)();
    lock.lock();
    post->done = true;
    post_ = nullptr;
    changed_.notify_all();
}

MainThreadMailbox& mainThreadMailbox() {
    static MainThreadMailbox mailbox(glfwPostEmptyEvent);
    return mailbox;
}

}  // namespace vantrel::platform
