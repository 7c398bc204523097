#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "common/recursive_mutex.h"
#include "engine/runtime/engine_services.h"
#include "engine/runtime/invocation.h"
#include "engine/runtime/invocation_timer.h"
#include "engine/runtime/pending_invocations.h"
#include "engine/runtime/state_machine.h"
#include "engine/runtime/thread.h"

namespace vantrel::input {
class InputEventQueue;
}

namespace vantrel::scripting {
class ScriptingManager;
}

namespace vantrel::engine {

class ResourceManager;

// The framework's runtime: one object that owns the engine thread, brings the services up in a
// fixed order, runs the frame loop under one recursive mutex, lets the platform pause it around
// display changes and takes everything down when quit is requested. Whatever the game does
// happens inside a frame, on the engine thread.
class Engine final : public Thread {
  public:
    using StateMachineFactory = std::function<std::unique_ptr<StateMachine>()>;

    // The process's engine; the entry point creates it with the system's services.
    static Engine& instance();
    // The engine when one exists, else null: for callers that must not create it.
    static Engine* existingInstance();
    // Creates the process's engine from the given parts; none may exist yet.
    static Engine& create(std::unique_ptr<EngineServices> services,
                          std::shared_ptr<ResourceManager> resources);
    // Waits for the engine thread to end, then deletes the engine, its resource manager (which
    // shuts the file system down) and the input event queue. Not on the engine thread.
    static void destroyInstance();
    // Keeps the engine, or its absence, as it is while the returned lock is held: create() and
    // destroyInstance() wait meanwhile (destroyInstance() only once the engine thread has ended).
    // For an ending of the program that reaches the engine from any thread.
    [[nodiscard]] static std::unique_lock<std::mutex> lockInstance();
    // Whether the caller is the thread running an engine's body (run()).
    static bool onEngineThread();

    ~Engine() override;

    // What start-up creates the state machine with; set before the engine starts.
    void setStateMachineFactory(StateMachineFactory factory);
    // Null before start-up and after shutdown.
    StateMachine* stateMachine() const { return stateMachine_.get(); }

    // The thread's body: start-up, then frames until quit is requested. A ResourceError (a file
    // of the data that cannot be used) ends the program there with the FATAL line "Cannot go
    // on: " and its message, and the status EXIT_FAILURE.
    void run() override;
    // Brings the services up and enters the state machine's root. Always true.
    bool init();

    // Around a display change, on any thread. Both do nothing until the frame loop has started
    // and once shutdown has begun; a paused engine only moves its frame clock.
    void pause();
    void resume();

    // Takes effect at the end of the current frame: the frame's requested state changes are
    // carried out, then every state exits and the services go. Any thread.
    void requestQuit() { quitRequested_.store(true); }

    // Engine thread, between frames: the loop stops, every state exits, then the audio system,
    // the texture manager, the queued input events and the renderer go, in that order.
    void shutdown();

    // Empties the texture and sound caches at the next frame whose time reading is later.
    void schedulePurgeCaches();

    std::shared_ptr<ResourceManager> getResourceManager() const { return resourceManager_; }

    // The timer, on the engine thread: see InvocationTimer. The delay counts from now.
    void scheduleInvocation(std::shared_ptr<Invocation> invocation, double delay);
    void cancelInvocation(const std::shared_ptr<Invocation>& invocation);
    void fireDueInvocations(double now);

    // Calls run once, in order, at the end of start-up.
    void addPendingInvocation(std::shared_ptr<Invocation> invocation);
    void runPendingInvocations();

    // Seconds between the time readings of the last two frames; states read it in their update.
    double frameDelta() const { return frameDelta_; }
    // The seed start-up gave the random generator.
    std::uint32_t randomSeed() const { return randomSeed_; }
    // Frames are drawn while set.
    bool isActive() const;

  private:
    Engine(std::unique_ptr<EngineServices> services, std::shared_ptr<ResourceManager> resources);

    // Frames until quit is requested, then shutdown.
    void runFrames();
    void runFrame();
    void reportFramesPerSecond(double now);

    std::unique_ptr<EngineServices> services_;
    std::shared_ptr<ResourceManager> resourceManager_;
    std::shared_ptr<scripting::ScriptingManager> scriptingManager_;
    StateMachineFactory stateMachineFactory_;

    mutable RecursiveMutex mutex_;
    bool active_ = false;
    std::atomic<bool> loopRunning_{false};
    std::atomic<bool> quitRequested_{false};

    double frameDelta_ = 0.0;
    double lastFrameTime_ = 0.0;
    double fpsClock_ = 0.0;
    // The count the frames-per-second line divides, kept modulo 65536.
    std::uint16_t frameCount_ = 0;
    std::uint32_t randomSeed_ = 0;

    PendingInvocations pendingInvocations_;
    InvocationTimer timer_;
    input::InputEventQueue* inputQueue_ = nullptr;
    // Destroyed first: its states may still hold textures and sounds.
    std::unique_ptr<StateMachine> stateMachine_;
};

}  // namespace vantrel::engine
