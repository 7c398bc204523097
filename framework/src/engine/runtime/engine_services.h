#pragma once

#include <memory>

#include "engine/runtime/invocation.h"

namespace vantrel::engine {

// Everything the engine brings up, drives each frame and takes down besides its state machine,
// its timer and the input event queue, in the order the engine calls it. All on the engine
// thread; the engine holds its mutex around start-up and each frame.
class EngineServices {
  public:
    virtual ~EngineServices() = default;

    // Seconds on the engine's clock.
    virtual double now() = 0;

    // Start-up, before the state machine exists. Without a sound device the audio system runs
    // silent behind the same interface, so every audio call below still goes through it.
    virtual void startRenderer() = 0;
    virtual void startFonts() = 0;
    virtual void startAudio() = 0;
    // Start-up, after the state machine's root was entered.
    virtual void startUserServices() = 0;

    // One frame, around the state machine's draw and the input dispatch.
    virtual void beginFrame() = 0;
    virtual void drawMouseCursor() = 0;
    virtual void swapBuffers() = 0;
    virtual void dumpTexturesIfRequested() = 0;
    virtual void updateInput() = 0;
    virtual void updateUserServices() = 0;
    virtual void updateAudio() = 0;

    // Around a display change.
    virtual void suspendAudio() = 0;
    virtual void resumeAudio() = 0;

    // The calls that empty the texture cache and the sound cache, for the timer to run.
    virtual std::shared_ptr<Invocation> textureCachePurge() = 0;
    virtual std::shared_ptr<Invocation> soundCachePurge() = 0;

    // Shutdown, in this order, after every state has exited.
    virtual void stopAudio() = 0;
    virtual void stopTextures() = 0;
    virtual void stopRenderer() = 0;
};

}  // namespace vantrel::engine
