#include "engine/runtime/engine.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"
#include "input/input_event_queue.h"
#include "logging/assertion.h"
#include "logging/fatal_stop.h"
#include "math/random.h"
#include "scripting/scripting_manager.h"

namespace vantrel::engine {
namespace {

std::mutex instanceMutex;
std::unique_ptr<Engine> engineInstance;
// Read on every access from the frame's states; written only under instanceMutex.
std::atomic<Engine*> currentEngine{nullptr};
// Set while the thread runs an engine's body.
thread_local bool runningEngine = false;

// Marks the calling thread as the engine's for its lifetime, however the body is left.
struct EngineThreadMark {
    EngineThreadMark() { runningEngine = true; }
    ~EngineThreadMark() { runningEngine = false; }
    EngineThreadMark(const EngineThreadMark&) = delete;
    EngineThreadMark& operator=(const EngineThreadMark&) = delete;
};

}  // namespace

Engine& Engine::instance() {
    Engine* engine = currentEngine.load(std::memory_order_acquire);
    VANTREL_ASSERT(engine != nullptr);
    return *engine;
}

Engine* Engine::existingInstance() {
    return currentEngine.load(std::memory_order_acquire);
}

Engine& Engine::create(std::unique_ptr<EngineServices> services,
                       std::shared_ptr<ResourceManager> resources) {
    const std::lock_guard lock(instanceMutex);
    VANTREL_ASSERT(engineInstance == nullptr);
    engineInstance.reset(new Engine(std::move(services), std::move(resources)));
    currentEngine.store(engineInstance.get(), std::memory_order_release);
    return *engineInstance;
}

std::unique_lock<std::mutex> Engine::lockInstance() {
    return std::unique_lock(instanceMutex);
}

bool Engine::onEngineThread() {
    return runningEngine;
}

void Engine::destroyInstance() {
    // While the thread runs, its frames still reach the engine through the accessor; and the
    // members would go before the Thread part could wait for it.
    if (Engine* engine = existingInstance()) {
        engine->join();
    }
    std::unique_ptr<Engine> engine;
    {
        const std::lock_guard lock(instanceMutex);
        engine = std::move(engineInstance);
        currentEngine.store(nullptr, std::memory_order_release);
    }
}

Engine::Engine(std::unique_ptr<EngineServices> services, std::shared_ptr<ResourceManager> resources)
    : services_(std::move(services)),
      resourceManager_(std::move(resources)),
      scriptingManager_(std::make_shared<scripting::ScriptingManager>()) {}

Engine::~Engine() {
    awaitEnd();
    stateMachine_.reset();
    // The main loop has ended by now, so no window event can reach the queue any more.
    input::InputEventQueue::destroyInstance();
}

void Engine::setStateMachineFactory(StateMachineFactory factory) {
    stateMachineFactory_ = std::move(factory);
}

bool Engine::init() {
    const std::lock_guard lock(mutex_);
    inputQueue_ = &input::InputEventQueue::instance();
    services_->startRenderer();
    services_->startFonts();
    services_->startAudio();
    VANTREL_ASSERT(stateMachineFactory_ != nullptr);
    stateMachine_ = stateMachineFactory_();
    stateMachine_->enterRoot();
    services_->startUserServices();
    runPendingInvocations();
    randomSeed_ = static_cast<std::uint32_t>(std::time(nullptr));
    math::srand(randomSeed_);
    return true;
}

void Engine::run() {
    const EngineThreadMark mark;
    try {
        init();
        runFrames();
    } catch (const ResourceError& error) {
        // The states are half way through whatever met the file: one line and the status, as
        // for a missing font.
        logging::stopWithLine(std::string("Cannot go on: ") + error.what());
    }
}

void Engine::runFrames() {
    {
        const std::lock_guard lock(mutex_);
        active_ = true;
        loopRunning_ = true;
        lastFrameTime_ = services_->now();
        fpsClock_ = lastFrameTime_;
        frameCount_ = 0;
    }
    while (loopRunning_) {
        bool paused = false;
        {
            const std::lock_guard lock(mutex_);
            if (active_) {
                runFrame();
            } else {
                // Time spent paused never reaches the next frame delta.
                lastFrameTime_ = services_->now();
                paused = true;
            }
        }
        if (quitRequested_) {
            shutdown();
            return;
        }
        if (paused) {
            std::this_thread::yield();
        }
    }
}

void Engine::runFrame() {
    // Before this frame's time reading: states see the previous frame's delta.
    stateMachine_->update();
    services_->beginFrame();
    stateMachine_->draw();
    services_->drawMouseCursor();
    services_->swapBuffers();
    ++frameCount_;
    services_->dumpTexturesIfRequested();

    const double now = services_->now();
    frameDelta_ = now - lastFrameTime_;
    fireDueInvocations(now);
    inputQueue_->dispatchTo(*stateMachine_);
    services_->updateInput();
    services_->updateUserServices();
    services_->updateAudio();
    lastFrameTime_ = now;
    reportFramesPerSecond(now);

    stateMachine_->processRequests();
}

void Engine::reportFramesPerSecond(double now) {
    const double elapsed = now - fpsClock_;
    if (elapsed < 1.0) {
        return;
    }
    std::printf("FPS: %f\n", frameCount_ / elapsed);
    std::fflush(stdout);
    fpsClock_ = now;
    frameCount_ = 0;
}

// The running flag is read under the mutex: a caller on another thread that waited for the
// last frame must find the loop ended, not reach the audio that shutdown takes down.
void Engine::pause() {
    const std::lock_guard lock(mutex_);
    if (!loopRunning_) {
        return;
    }
    active_ = false;
    services_->suspendAudio();
}

void Engine::resume() {
    const std::lock_guard lock(mutex_);
    if (!loopRunning_) {
        return;
    }
    active_ = true;
    services_->resumeAudio();
}

bool Engine::isActive() const {
    const std::lock_guard lock(mutex_);
    return active_;
}

void Engine::shutdown() {
    {
        const std::lock_guard lock(mutex_);
        active_ = false;
        loopRunning_ = false;
        if (stateMachine_ != nullptr) {
            stateMachine_->popAll();
            // While the services its states used still exist.
            stateMachine_.reset();
        }
    }
    services_->stopAudio();
    services_->stopTextures();
    if (inputQueue_ != nullptr) {
        inputQueue_->clear();
    }
    services_->stopRenderer();
}

void Engine::schedulePurgeCaches() {
    scheduleInvocation(services_->textureCachePurge(), 0.0);
    scheduleInvocation(services_->soundCachePurge(), 0.0);
}

void Engine::scheduleInvocation(std::shared_ptr<Invocation> invocation, double delay) {
    timer_.schedule(std::move(invocation), delay, services_->now());
}

void Engine::cancelInvocation(const std::shared_ptr<Invocation>& invocation) {
    timer_.cancel(invocation);
}

void Engine::fireDueInvocations(double now) {
    timer_.fireDue(now);
}

void Engine::addPendingInvocation(std::shared_ptr<Invocation> invocation) {
    pendingInvocations_.add(std::move(invocation));
}

void Engine::runPendingInvocations() {
    pendingInvocations_.runAll();
}

}  // namespace vantrel::engine
