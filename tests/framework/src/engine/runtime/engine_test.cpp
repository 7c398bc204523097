/*
 * Checks the Engine's run loop with scripted services and a scripted state machine, both writing
 * each step to a shared log. makeEngine creates the engine instance and gives it a factory that
 * hands over the pending machine. It keeps machine_ as a raw pointer so tests can set hooks on the
 * machine before running. runFrames adds a quit request at the given frame and runs the loop on
 * the test's thread. Tests compare the log or count its lines to check step order, seeding, the
 * FPS line, pausing, display changes, cache purges, quitting from another thread, how errors are
 * handled, and when requests take effect.
 */
#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/resources/resource_error.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "framework/src/fsm/recording_state.h"
#include "fsm/fsm.h"
#include "input/input_event_pool.h"
#include "input/input_event_queue.h"
#include "math/random.h"
#include "platform/linux/application/display_switch.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/main_thread_mailbox.h"

namespace vantrel::engine {
namespace {

using test::LoggingInvocation;
using test::RecordingState;
using test::ScriptedServices;
using test::ScriptedStateMachine;
using Log = std::vector<std::string>;

// A timer's call that runs a function.
class CallingInvocation final : public Invocation {
  public:
    // Lets a timer run any code, for example code that throws.
    explicit CallingInvocation(std::function<void()> call) : call_(std::move(call)) {}
    void invoke() override { call_(); }

  private:
    std::function<void()> call_;
};

// An engine built from scripted services, run on the test's own thread.
class EngineTest : public testing::Test {
  protected:
    void SetUp() override { makeEngine(); }

    void makeEngine() {
        auto services = std::make_unique<ScriptedServices>(log_);
        services_ = services.get();
        // Tests that build a new engine call destroyInstance before calling makeEngine again.
        engine_ = &Engine::create(std::move(services), nullptr);
        pendingMachine_ = std::make_unique<ScriptedStateMachine>(log_);
        machine_ = pendingMachine_.get();
        // The factory moves the machine out, so it can hand it over only once.
        engine_->setStateMachineFactory([this] { return std::move(pendingMachine_); });
    }

    void TearDown() override { Engine::destroyInstance(); }

    // Runs start-up and frames until the end of the given frame, then shuts down.
    void runFrames(int frames) {
        // Keeps the hook a test has already set, so the quit request runs after it in the same
        // frame.
        const auto onRequests = machine_->onRequests;
        machine_->onRequests = [this, frames, onRequests](int frame) {
            if (onRequests) {
                onRequests(frame);
            }
            if (frame == frames) {
                // After requestQuit the current frame still finishes and then the shutdown steps
                // run.
                engine_->requestQuit();
            }
        };
        engine_->run();
    }

    long countOf(const std::string& line) const {
        return std::count(log_.begin(), log_.end(), line);
    }

    Log log_;
    ScriptedServices* services_ = nullptr;
    std::unique_ptr<ScriptedStateMachine> pendingMachine_;
    ScriptedStateMachine* machine_ = nullptr;
    Engine* engine_ = nullptr;
};

TEST_F(EngineTest, StartUpFrameAndShutdownRunTheirStepsInOrder) {
    // The pending invocation runs once, after start-up and before the first frame.
    engine_->addPendingInvocation(std::make_shared<LoggingInvocation>(log_, "pending"));
    // One queued event makes the frame log "event 1".
    input::InputEvent* event = input::InputEventPool::allocate();
    event->type = input::kPointerBegan;
    input::InputEventQueue::instance().push(event);
    // Due at reading 0; the first frame reads 2/60.
    engine_->scheduleInvocation(std::make_shared<LoggingInvocation>(log_, "timer"), 0.0);
    // Clears the log so that only the steps of run are compared.
    log_.clear();

    runFrames(1);

    // Within the frame the order is: update, then drawing and swap, then a second time reading
    // that fires the timer, then events, input, services, audio and the machine's requests.
    // Shutdown pops all states before it stops audio, textures and renderer.
    const Log expected = {
        "start renderer",
        "start fonts",
        "start audio",
        "enter root",
        "start user services",
        "pending",
        // The frame loop's first time reading.
        "now",
        "update",
        "begin frame",
        "draw",
        "cursor",
        "swap",
        "dump",
        "now",
        "timer",
        "event 1",
        "input",
        "user services",
        "audio",
        "requests",
        "pop all",
        "stop audio",
        "stop textures",
        "stop renderer",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(engine_->stateMachine(), nullptr) << "the machine goes with the states' exit";
}

TEST_F(EngineTest, ShutdownGivesQueuedEventsBack) {
    // Queued during the last frame, after the dispatch.
    machine_->onRequests = [](int) {
        // The event is queued after the dispatch of the last frame, so only the shutdown can hand
        // it back.
        input::InputEventQueue::instance().push(input::InputEventPool::allocate());
    };
    runFrames(1);
    EXPECT_EQ(input::InputEventQueue::instance().pop(), nullptr);
}

TEST_F(EngineTest, StartUpSeedsTheRandomGeneratorWithTheTime) {
    // The seed must lie between the clock times read before and after the run.
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    runFrames(1);
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_GE(engine_->randomSeed(), before);
    EXPECT_LE(engine_->randomSeed(), after);
    // The engine seeded math::rand with its seed, so seeding again with the same value repeats the
    // first draw.
    const int drawn = math::rand();
    math::srand(engine_->randomSeed());
    EXPECT_EQ(math::rand(), drawn);
}

TEST_F(EngineTest, FramesPerSecondLineOnceASecondHasPassed) {
    struct Case {
        int frames;
        double lastReading;
        const char* output;
    };
    // Sixty frames going from 10.0 s to 11.0 s cover a full second and print 60 frames per second.
    // Fifty-nine frames ending at 10.99 s stay under a second and print nothing.
    const Case cases[] = {
        {60, 11.0, "FPS: 60.000000\n"},
        {59, 10.99, ""},
    };
    for (const Case& c : cases) {
        Engine::destroyInstance();
        makeEngine();
        // The loop starts at 10 s; frame k reads 10 + k / 60 s, the last one lastReading.
        services_->clock = [c](int reading) {
            // Reading number c.frames belongs to the last frame, so it gives lastReading.
            return reading == c.frames ? c.lastReading : 10.0 + reading / 60.0;
        };
        testing::internal::CaptureStdout();
        runFrames(c.frames);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.frames << " frames";
    }
}

TEST_F(EngineTest, PauseBeforeTheLoopStartsDoesNothing) {
    // A pause during start-up comes before the loop: both frames still update and audio is never
    // suspended.
    machine_->onEnterRoot = [this] { engine_->pause(); };
    machine_->onUpdate = [this](int) { EXPECT_TRUE(engine_->isActive()); };
    runFrames(2);
    EXPECT_EQ(countOf("update"), 2);
    EXPECT_EQ(countOf("suspend audio"), 0);
}

TEST_F(EngineTest, TimeSpentPausedIsNotCounted) {
    std::vector<double> deltas;
    bool paused = false;
    int pausedReadings = 0;
    // Frames read 1/60 s apart. The engine pauses in frame 2; after it, each paused pass reads
    // 5 s later than the one before, and the third resumes the engine.
    double time = 0.0;
    double step = 1.0 / 60.0;
    // Each reading moves the time on by the current step.
    services_->clock = [&](int) { return time += step; };
    services_->afterReading = [&](int) {
        // Counts readings only while the engine is paused. The third of them puts the step back to
        // 1/60 and resumes the engine.
        if (paused && !engine_->isActive() && ++pausedReadings == 3) {
            step = 1.0 / 60.0;
            engine_->resume();
        }
    };
    machine_->onUpdate = [&](int frame) {
        if (frame == 2) {
            engine_->pause();
        }
    };
    machine_->onRequests = [&](int frame) {
        deltas.push_back(engine_->frameDelta());
        // After frame 2 the step becomes 5 s. Frame 3 still has a delta of 1/60, so the 15 s spent
        // paused is left out.
        paused = frame == 2;
        if (paused) {
            step = 5.0;
        }
    };

    runFrames(3);

    EXPECT_EQ(pausedReadings, 3);
    ASSERT_EQ(deltas.size(), 3u);
    for (double delta : deltas) {
        EXPECT_NEAR(delta, 1.0 / 60.0, 1e-9);
    }
    EXPECT_EQ(countOf("update"), 3) << "a paused pass runs no frame";
    EXPECT_EQ(countOf("suspend audio"), 1);
    EXPECT_EQ(countOf("resume audio"), 1);
}

TEST_F(EngineTest, DisplayChangeInsideAFramePausesAndResumes) {
    // The mailbox is open during the run and closed after it.
    platform::mainThreadMailbox().open();
    platform::DisplayMode mode;
    mode.width = 1280.0f;
    mode.height = 720.0f;
    mode.valid = 1;
    machine_->onUpdate = [&](int frame) {
        if (frame == 1) {
            platform::setDisplayMode(mode);
            EXPECT_TRUE(engine_->isActive());
        }
    };
    runFrames(2);
    platform::mainThreadMailbox().close();

    EXPECT_EQ(platform::currentDisplayMode.width, 1280.0f);
    const auto suspended = std::find(log_.begin(), log_.end(), "suspend audio");
    ASSERT_NE(suspended, log_.end());
    EXPECT_EQ(*std::next(suspended), "resume audio");
    EXPECT_EQ(countOf("update"), 2);
    // Puts the display globals back to their defaults so that other tests start clean.
    platform::currentDisplayMode = {};
    platform::windowSize = {};
}

TEST_F(EngineTest, CachePurgesRunInOrderAtTheNextLaterReading) {
    // Readings: the loop's start, one for each purge scheduled, frame 1, frame 2. Frame 1 reads
    // the scheduling time again, so the purges wait for frame 2.
    services_->clock = [](int reading) { return reading < 4 ? 1.0 : 2.0; };
    machine_->onUpdate = [this](int frame) {
        if (frame == 1) {
            engine_->schedulePurgeCaches();
        }
    };
    runFrames(2);

    const auto purge = std::find(log_.begin(), log_.end(), "purge textures");
    ASSERT_NE(purge, log_.end());
    // Textures are purged right before sounds.
    EXPECT_EQ(*std::next(purge), "purge sounds");
    // Only frame 1's requests come before the purge, so the purges ran in frame 2.
    EXPECT_EQ(std::count(log_.begin(), purge, "requests"), 1) << "not in the first frame";
}

TEST_F(EngineTest, EngineThreadEndsOnAQuitFromAnotherThread) {
    std::promise<void> running;
    machine_->onRequests = [&](int frame) {
        if (frame == 3) {
            running.set_value();
        }
    };
    // Unlike run, start runs the engine on a thread of its own. The promise tells the test that
    // frame 3 has been reached.
    engine_->start();
    running.get_future().wait();
    engine_->requestQuit();
    Engine::destroyInstance();

    ASSERT_GE(log_.size(), 4u);
    // The last four lines show that the shutdown had run to its end by the time destroyInstance
    // returned.
    const Log last(log_.end() - 4, log_.end());
    EXPECT_EQ(last, (Log{"pop all", "stop audio", "stop textures", "stop renderer"}));
}

// A file of the data that cannot be used ends the program with one line wherever the engine
// thread meets it: at start-up, in a frame, in a timer's call.
TEST_F(EngineTest, AResourceErrorEndsTheProgramWithOneLineAndStatusOne) {
    const auto unusable = [] { throw ResourceError("the image menu/plate.png does not decode"); };
    const std::pair<const char*, std::function<void()>> places[] = {
        {"start-up", [&] { machine_->onEnterRoot = unusable; }},
        {"frame",
         [&] {
             machine_->onUpdate = [&](int frame) {
                 if (frame == 2) {
                     unusable();
                 }
             };
         }},
        {"timer",
         [&] { engine_->scheduleInvocation(std::make_shared<CallingInvocation>(unusable), 0.0); }},
    };
    // Each place sets up the throw, and EXPECT_EXIT runs the frames in a child process. The
    // pattern requires exactly one FATAL line carrying the error's text and an exit status of 1.
    // The engine is rebuilt between places because the hooks set up for one place would stay in
    // force.
    for (const auto& [place, arrange] : places) {
        SCOPED_TRACE(place);
        arrange();
        EXPECT_EXIT(runFrames(3), testing::ExitedWithCode(1),
                    "^\\[FATAL - [^\n]*\\] Cannot go on: the image menu/plate.png does not "
                    "decode\n$");
        Engine::destroyInstance();
        makeEngine();
    }
}

// Any other exception is no fault of the data: it is not taken for one.
TEST_F(EngineTest, OtherExceptionsLeaveTheEngineThreadsBody) {
    machine_->onUpdate = [](int) { throw std::runtime_error("a fault of the program"); };
    // Any other exception leaves run instead of ending the process.
    EXPECT_THROW(engine_->run(), std::runtime_error);
}

// A machine of two root states, "a" entered first.
class TwoStateMachine final : public fsm::FSM<fsm::GameState, fsm::GameGroup> {
  public:
    explicit TwoStateMachine(Log& log) : a("a", log), b("b", log) {
        root().addState(&a);
        root().addState(&b);
    }
    RecordingState a;
    RecordingState b;
};

TEST_F(EngineTest, QuitTakesEffectAfterTheFramesRequests) {
    engine_->setStateMachineFactory([this] {
        auto machine = std::make_unique<TwoStateMachine>(log_);
        // In a's update the quit is requested before the change to "B" is posted. The log shows a
        // finishing its update and draw, the change then moving from a to b, and the shutdown
        // exiting b.
        machine->a.onUpdate = [this, fsm = machine.get()] {
            engine_->requestQuit();
            fsm->postRequest("B", fsm::FSMRequestType::Change);
        };
        return machine;
    });
    engine_->run();

    Log states;
    // Keeps only the lines that belong to the two states.
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(states), [](const std::string& line) {
        return line.ends_with(" a") || line.ends_with(" b");
    });
    const Log expected = {"enter a", "update a", "draw a", "exit a", "enter b", "exit b"};
    EXPECT_EQ(states, expected);
}

}  // namespace
}  // namespace vantrel::engine
