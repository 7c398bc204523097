#pragma once

#include <memory>

#include "engine/runtime/thread.h"

namespace tav::scenes {

// The loading page's background build of a level and the moment the page learns it is over.
// The job's end is read from the thread's own atomic running flag and the thread is joined
// before the page goes on, so everything the job wrote (the level scene, the save's level
// fields) is seen whole by the engine thread.
class LevelLoading {
  public:
    LevelLoading() = default;
    LevelLoading(const LevelLoading&) = delete;
    LevelLoading& operator=(const LevelLoading&) = delete;
    // Waits for a job still running.
    ~LevelLoading();

    // Starts the thread, which holds its job; a job still running from before is waited for.
    void start(std::unique_ptr<vantrel::engine::Thread> thread);

    // True once per start, in the first poll that finds the job over; the thread is then joined
    // and released. False while the job runs and after the one true answer.
    bool pollReady();

    // Waits for a job still running and releases its thread without a ready answer: for an owner
    // that goes away before the job's end.
    void wait();

    bool isLoading() const { return thread_ != nullptr; }

  private:
    std::unique_ptr<vantrel::engine::Thread> thread_;
};

}  // namespace tav::scenes
