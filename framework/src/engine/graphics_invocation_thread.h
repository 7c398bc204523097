#pragma once

#include <memory>

#include "engine/invocation_thread.h"

namespace vantrel::engine {

// The background job thread the loading page builds a level on, beside the engine's frames.
// The job reaches shared services only through their own locks, never the engine mutex.
//
// The job is meant to run with the loader's shared OpenGL context current (and 2-D texturing
// enabled on it), released afterwards. That context belongs to the platform layer, which does
// not exist yet: run() is where it is bound around runInvocation().
class GraphicsInvocationThread final : public InvocationThread {
  public:
    explicit GraphicsInvocationThread(std::shared_ptr<Invocation> invocation);

    void run() override;
};

}  // namespace vantrel::engine
