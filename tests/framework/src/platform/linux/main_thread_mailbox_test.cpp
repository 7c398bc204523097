/*
 * Tests MainThreadMailbox, which runs jobs on the thread that serves it. A call from another
 * thread wakes the serving thread through the callback given at construction, waits for serve to
 * run the job, and returns true. A call on the test thread runs at once without a wake. A closed
 * mailbox runs nothing and returns false, and closing releases callers that are still waiting.
 */
#include "platform/linux/main_thread_mailbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace vantrel::platform {
namespace {

class MainThreadMailboxTest : public testing::Test {
  protected:
    // Serves until the caller's answer is there.
    bool serveUntil(std::future<bool>& answer) {
        while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            // The loop serves in 1 ms rounds, so a job posted after any single serve is still
            // picked up.
            mailbox_.serve();
        }
        return answer.get();
    }

    std::atomic<int> wakes_{0};
    // wakes_ counts the wake requests. It is declared before the mailbox, so it is built before
    // the callback that uses it.
    MainThreadMailbox mailbox_{[this] { ++wakes_; }};
};

TEST_F(MainThreadMailboxTest, JobFromAnotherThreadRunsOnTheMainThread) {
    mailbox_.open();
    std::thread::id ranOn;
    std::future<bool> answer = std::async(std::launch::async, [&] {
        return mailbox_.call([&] { ranOn = std::this_thread::get_id(); });
    });
    EXPECT_TRUE(serveUntil(answer));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // One call from another thread wakes the main thread exactly once.
    EXPECT_EQ(wakes_.load(), 1);
}

TEST_F(MainThreadMailboxTest, MainThreadsOwnCallRunsAtOnce) {
    mailbox_.open();
    bool ran = false;
    EXPECT_TRUE(mailbox_.call([&] { ran = true; }));
    EXPECT_TRUE(ran);
    // No wake is needed when the caller is already the main thread.
    EXPECT_EQ(wakes_.load(), 0);
}

TEST_F(MainThreadMailboxTest, ClosedMailboxRunsNothing) {
    bool ran = false;
    EXPECT_FALSE(mailbox_.call([&] { ran = true; }));
    mailbox_.open();
    mailbox_.close();
    EXPECT_FALSE(mailbox_.call([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST_F(MainThreadMailboxTest, ClosingReleasesAWaitingCaller) {
    mailbox_.open();
    std::atomic<bool> ran = false;
    std::future<bool> answer =
        std::async(std::launch::async, [&] { return mailbox_.call([&] { ran = true; }); });
    // A wake shows that the job is posted, so the close below happens while the caller is waiting.
    while (wakes_.load() == 0) {
        std::this_thread::yield();
    }
    // The main thread leaves its loop without serving: the caller must not wait for ever.
    mailbox_.close();
    EXPECT_FALSE(answer.get());
    // A serve after the close finds nothing to run, because the dropped job is gone.
    mailbox_.serve();
    EXPECT_FALSE(ran);
}

TEST_F(MainThreadMailboxTest, JobDroppedByClosingDoesNotStallTheReopenedMailbox) {
    mailbox_.open();
    std::future<bool> dropped =
        std::async(std::launch::async, [&] { return mailbox_.call([] {}); });
    while (wakes_.load() == 0) {
        std::this_thread::yield();
    }
    mailbox_.close();
    EXPECT_FALSE(dropped.get());

    mailbox_.open();
    std::atomic<bool> ran = false;
    std::future<bool> answer =
        std::async(std::launch::async, [&] { return mailbox_.call([&] { ran = true; }); });
    // Served a good while; a caller still waiting after that waits for ever.
    for (int round = 0;
         round < 5000 && answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready;
         ++round) {
        // A job left over from the earlier close must not keep this new job from running.
        mailbox_.serve();
    }
    // Closing releases a stuck caller, so the test fails instead of hanging.
    if (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        mailbox_.close();
    }
    EXPECT_TRUE(answer.get());
    EXPECT_TRUE(ran);
}

TEST_F(MainThreadMailboxTest, CallersTakeTurns) {
    mailbox_.open();
    std::atomic<int> runs = 0;
    std::future<bool> first =
        std::async(std::launch::async, [&] { return mailbox_.call([&] { ++runs; }); });
    std::future<bool> second =
        std::async(std::launch::async, [&] { return mailbox_.call([&] { ++runs; }); });
    // Two callers may post at the same time. Each must get its job run and a true answer.
    EXPECT_TRUE(serveUntil(first));
    EXPECT_TRUE(serveUntil(second));
    EXPECT_EQ(runs.load(), 2);
}

}  // namespace
}  // namespace vantrel::platform
