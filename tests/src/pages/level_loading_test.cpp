#include "pages/level_loading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

namespace tav::scenes {
namespace {

// A job that waits until the test lets it finish, then writes what a level load writes.
class HeldJob final : public vantrel::engine::Thread {
  public:
    HeldJob(std::shared_future<void> release, std::string& result)
        : release_(std::move(release)), result_(result) {}

    void run() override {
        release_.wait();
        result_ = "level built";
    }

  private:
    std::shared_future<void> release_;
    std::string& result_;
};

TEST(LevelLoadingTest, ReadyOnceInTheFirstPollAfterTheJobEndedWithItsWritesSeen) {
    std::promise<void> release;
    std::string result;
    LevelLoading loading;
    EXPECT_FALSE(loading.pollReady());  // nothing started

    loading.start(std::make_unique<HeldJob>(release.get_future().share(), result));
    EXPECT_TRUE(loading.isLoading());
    EXPECT_FALSE(loading.pollReady());
    EXPECT_FALSE(loading.pollReady());

    release.set_value();
    while (!loading.pollReady())
        std::this_thread::yield();
    EXPECT_EQ(result, "level built");
    EXPECT_FALSE(loading.isLoading());
    EXPECT_FALSE(loading.pollReady());
}

TEST(LevelLoadingTest, ANewStartWaitsForTheJobBeforeIt) {
    std::promise<void> first;
    std::promise<void> second;
    second.set_value();
    std::string firstResult;
    std::string secondResult;
    LevelLoading loading;
    loading.start(std::make_unique<HeldJob>(first.get_future().share(), firstResult));
    // The second start, made while the first job is still held, cannot return before it ends.
    auto secondStart = std::async(std::launch::async, [&] {
        loading.start(std::make_unique<HeldJob>(second.get_future().share(), secondResult));
        return firstResult;
    });
    EXPECT_EQ(secondStart.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    first.set_value();
    EXPECT_EQ(secondStart.get(), "level built") << "the first job's writes are seen";
    while (!loading.pollReady())
        std::this_thread::yield();
    EXPECT_EQ(secondResult, "level built");
}

TEST(LevelLoadingTest, WaitReturnsOnlyAfterTheJobAndLeavesNoReadyAnswer) {
    std::promise<void> release;
    std::string result;
    LevelLoading loading;
    loading.start(std::make_unique<HeldJob>(release.get_future().share(), result));
    // Let go from elsewhere while the owner waits.
    auto releaser = std::async(std::launch::async, [&release] { release.set_value(); });
    loading.wait();
    EXPECT_EQ(result, "level built");
    EXPECT_FALSE(loading.isLoading());
    EXPECT_FALSE(loading.pollReady());
    loading.wait();  // nothing left to wait for
}

}  // namespace
}  // namespace tav::scenes
