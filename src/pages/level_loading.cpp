#include "pages/level_loading.h"

#include <utility>

namespace tav::scenes {

LevelLoading::~LevelLoading() {
    if (thread_ != nullptr)
        thread_->join();
}

void LevelLoading::start(std::unique_ptr<vantrel::engine::Thread> thread) {
    // An earlier job is waited for before its thread object goes: the base class would wait
    // only after the job's own part is gone.
    if (thread_ != nullptr)
        thread_->join();
    thread_ = std::move(thread);
    thread_->start();
}

bool LevelLoading::pollReady() {
    if (thread_ == nullptr || thread_->isRunning())
        return false;
    thread_->join();
    thread_.reset();
    return true;
}

void LevelLoading::wait() {
    if (thread_ != nullptr) {
        thread_->join();
        thread_.reset();
    }
}

}  // namespace tav::scenes
