/*
 * Exercises the engine's thread wrappers: a Thread whose isRunning spans start to the end of run,
 * a GraphicsInvocationThread that runs one shared Invocation and must let go of it before it
 * reports having stopped, the MainThread singleton, and RecursiveMutex ownership across threads.
 * Most tests start a thread, then either poll isRunning with waitUntilEnded or call join, and
 * check what the body left behind. Death tests pin the assertion texts for a missing job and for a
 * second start.
 */
#include "engine/runtime/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "common/recursive_mutex.h"
#include "engine/runtime/class_invocation.h"
#include "engine/runtime/graphics_invocation_thread.h"
#include "engine/runtime/main_thread.h"

namespace vantrel::engine {
namespace {

// Spins, yielding the processor, until the thread reports it has stopped. It does not join, so
// tests that use it check only what isRunning promises.
void waitUntilEnded(const Thread& thread) {
    while (thread.isRunning()) {
        std::this_thread::yield();
    }
}

// A thread whose body waits until the test opens the gate.
class GatedThread final : public Thread {
  public:
    // Joins so the body has finished before the object goes, however a test leaves it.
    ~GatedThread() override { join(); }
    void run() override {
        // Blocks the body until the test calls gate.set_value(), so a test can see isRunning true
        // while the body is still inside run.
        gate.get_future().wait();
        ranToEnd = true;
    }
    std::promise<void> gate;
    bool ranToEnd = false;  // written by the thread, read after isRunning() is false
};

TEST(ThreadTest, RunningFromStartUntilTheBodyReturns) {
    GatedThread thread;
    EXPECT_FALSE(thread.isRunning());
    thread.start();
    EXPECT_TRUE(thread.isRunning());
    thread.gate.set_value();
    waitUntilEnded(thread);
    EXPECT_TRUE(thread.ranToEnd);
}

TEST(ThreadTest, JoinWaitsForTheBody) {
    GatedThread thread;
    thread.start();
    thread.gate.set_value();
    thread.join();
    EXPECT_FALSE(thread.isRunning());
    EXPECT_TRUE(thread.ranToEnd);
    // A second join, with nothing left to wait for, must return without failing.
    thread.join();
}

// A job that records its call and, slowly, its own deletion.
class SlowToDeleteJob final : public Invocation {
  public:
    SlowToDeleteJob(int& result, std::atomic<bool>& deleted) : result_(result), deleted_(deleted) {}
    ~SlowToDeleteJob() override {
        // Widens the window in which a thread that cleared its flag too early would be seen.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        deleted_ = true;
    }
    void invoke() override { result_ = 42; }

  private:
    int& result_;
    std::atomic<bool>& deleted_;
};

TEST(GraphicsInvocationThreadTest, NotRunningOnlyAfterTheJobReturnedAndWasDeleted) {
    int result = 0;
    std::atomic<bool> deleted = false;
    // The thread holds the only reference to the job, so releasing it runs the slow destructor and
    // sets deleted.
    GraphicsInvocationThread thread(std::make_shared<SlowToDeleteJob>(result, deleted));
    EXPECT_FALSE(thread.isRunning());
    thread.start();
    waitUntilEnded(thread);
    // Checked right after isRunning turns false. The 20 ms destructor must already have finished,
    // so the flag is cleared only after the job is released.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(result, 42);
}

struct Counter {
    std::atomic<int> count = 0;
    void add() { ++count; }
};

TEST(GraphicsInvocationThreadTest, ObjectMayBeDeletedOnceItReadsNotRunning) {
    Counter counter;
    for (int i = 0; i < 20; ++i) {
        // Twenty rounds, each destroying the thread object as soon as it reads not running. A
        // thread that touched its members after clearing the flag would write to freed memory. The
        // count of 20 shows each job ran exactly once.
        auto thread = std::make_unique<GraphicsInvocationThread>(
            makeClassInvocation(&counter, &Counter::add));
        thread->start();
        waitUntilEnded(*thread);
        thread.reset();
    }
    EXPECT_EQ(counter.count, 20);
}

TEST(GraphicsInvocationThreadTest, JobStillHeldElsewhereIsOnlyReleased) {
    Counter counter;
    const auto job = makeClassInvocation(&counter, &Counter::add);
    GraphicsInvocationThread thread(job);
    // One reference is held here and one inside the thread. After join only this one remains, so
    // the thread released the job without it being deleted.
    EXPECT_EQ(job.use_count(), 2);
    thread.start();
    thread.join();
    EXPECT_EQ(job.use_count(), 1);
    EXPECT_EQ(counter.count, 1);
}

// Holds the job thread's only reference to itself and writes through its members after a pause.
class LateWritingJob final : public Invocation {
  public:
    explicit LateWritingJob(std::atomic<bool>& done) : done_(done) {}
    void invoke() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done_ = true;
    }

  private:
    std::atomic<bool>& done_;
};

TEST(GraphicsInvocationThreadTest, DestroyedWhileItsJobRunsItWaitsForTheJobFirst) {
    std::atomic<bool> done = false;
    {
        // The scope closes about 50 ms before the job writes done, so done being true afterwards
        // means destruction waited for the job.
        GraphicsInvocationThread thread(std::make_shared<LateWritingJob>(done));
        thread.start();
    }
    EXPECT_TRUE(done);
}

TEST(MainThreadTest, StandsForARunningThread) {
    MainThread& mainThread = MainThread::instance();
    EXPECT_TRUE(mainThread.isRunning());
    // run returns at once here, and the instance still reports running afterwards.
    mainThread.run();
    EXPECT_TRUE(mainThread.isRunning());
}

TEST(RecursiveMutexTest, TakenTwiceAndReleasedTwiceIsFreeForOthers) {
    RecursiveMutex mutex;
    // Tries the lock from a fresh thread through std::async and waits for the answer with get. A
    // successful try is undone, so the mutex's count is unchanged.
    const auto otherThreadCanTake = [&mutex] {
        return std::async(std::launch::async,
                          [&mutex] {
                              const bool taken = mutex.try_lock();
                              if (taken) {
                                  mutex.unlock();
                              }
                              return taken;
                          })
            .get();
    };
    mutex.lock();
    mutex.lock();
    // Ownership lasts until the count falls back to zero, so after one of two unlocks another
    // thread is still refused.
    EXPECT_FALSE(otherThreadCanTake());
    mutex.unlock();
    EXPECT_FALSE(otherThreadCanTake());
    mutex.unlock();
    EXPECT_TRUE(otherThreadCanTake());
}

TEST(ThreadDeathTest, AJobThreadNeedsAJob) {
    // A null job must abort in the constructor with this assertion text.
    EXPECT_DEATH(GraphicsInvocationThread(nullptr), "Assertion failed: px != 0");
}

TEST(ThreadDeathTest, AThreadStartsOnce) {
    // The second start aborts even though the body has finished, because the first std::thread was
    // never joined. The parentheses are escaped since the message is a regular expression.
    EXPECT_DEATH(
        {
            GatedThread thread;
            thread.start();
            thread.gate.set_value();
            thread.start();
        },
        "Assertion failed: !thread_.joinable\\(\\)");
}

}  // namespace
}  // namespace vantrel::engine
