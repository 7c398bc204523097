#pragma once

#include <memory>

#include "engine/runtime/engine_services.h"

namespace vantrel::engine {

// Services that do nothing, for an engine without a window, sound or input (a headless game, a
// test of the engine's own life): its frames, if its thread runs, run as fast as they can.
class IdleServices final : public EngineServices {
  public:
    double now() override { return 0.0; }
    void startRenderer() override {}
    void startFonts() override {}
    void startAudio() override {}
    void startUserServices() override {}
    void beginFrame() override {}
    void drawMouseCursor() override {}
    void swapBuffers() override {}
    void dumpTexturesIfRequested() override {}
    void updateInput() override {}
    void updateUserServices() override {}
    void updateAudio() override {}
    void suspendAudio() override {}
    void resumeAudio() override {}
    std::shared_ptr<Invocation> textureCachePurge() override { return nullptr; }
    std::shared_ptr<Invocation> soundCachePurge() override { return nullptr; }
    void stopAudio() override {}
    void stopTextures() override {}
    void stopRenderer() override {}
};

}  // namespace vantrel::engine
