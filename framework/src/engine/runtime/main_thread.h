#pragma once

#include "engine/runtime/thread.h"

namespace vantrel::engine {

// Stands for the process's first thread: running while it exists, with an empty body.
class MainThread final : public Thread {
  public:
    MainThread();
    ~MainThread() override;

    static MainThread& instance();

    void run() override {}
};

}  // namespace vantrel::engine
