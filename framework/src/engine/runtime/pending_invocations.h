#pragma once

#include <list>
#include <memory>

#include "common/replacement_allocator.h"
#include "engine/runtime/invocation.h"

namespace vantrel::engine {

// Invocations the engine runs once, in order, at the end of its start-up.
class PendingInvocations {
  public:
    void add(std::shared_ptr<Invocation> invocation);

    // Runs each from the first to the last, releasing each once it has run.
    void runAll();

    bool empty() const { return invocations_.empty(); }

  private:
    std::list<std::shared_ptr<Invocation>, ReplacementAllocator<std::shared_ptr<Invocation>>>
        invocations_;
};

}  // namespace vantrel::engine
