#pragma once

#include <memory>

#include "engine/runtime/invocation_thread.h"

namespace vantrel::engine {

// The background job thread the loading page builds a level on, beside the engine's frames. The
// job runs with the loader's shared OpenGL context current (2-D texturing on), so the textures
// it makes are seen by the main context; the context is released afterwards. The job reaches
// shared services only through their own locks, never the engine mutex.
class GraphicsInvocationThread final : public InvocationThread {
  public:
    explicit GraphicsInvocationThread(std::shared_ptr<Invocation> invocation);
    // Waits for a running job.
    ~GraphicsInvocationThread() override;

    void run() override;
};

}  // namespace vantrel::engine
