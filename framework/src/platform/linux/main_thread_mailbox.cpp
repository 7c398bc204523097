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
    job_ = nullptr;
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
    changed_.wait(lock, [this] { return !open_ || job_ == nullptr; });
    if (!open_) {
        return false;
    }
    job_ = &job;
    const std::uint64_t ticket = ++posted_;
    lock.unlock();
    wake_();
    lock.lock();
    changed_.wait(lock, [&] { return !open_ || served_ >= ticket; });
    return served_ >= ticket;
}

void MainThreadMailbox::serve() {
    std::unique_lock lock(mutex_);
    const std::function<void()>* job = job_;
    if (job == nullptr) {
        return;
    }
    lock.unlock();
    (*job)();
    lock.lock();
    job_ = nullptr;
    ++served_;
    changed_.notify_all();
}

MainThreadMailbox& mainThreadMailbox() {
    static MainThreadMailbox mailbox(glfwPostEmptyEvent);
    return mailbox;
}

}  // namespace vantrel::platform
