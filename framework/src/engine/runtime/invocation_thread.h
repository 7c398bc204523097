#pragma once

#include <memory>

#include "engine/runtime/invocation.h"
#include "engine/runtime/thread.h"

namespace vantrel::engine {

// A thread whose job is one invocation, which it owns.
class InvocationThread : public Thread {
  protected:
    explicit InvocationThread(std::shared_ptr<Invocation> invocation);

    // Runs the job once and releases it, which deletes it unless someone else still holds it.
    void runInvocation();

  private:
    std::shared_ptr<Invocation> invocation_;
};

}  // namespace vantrel::engine
