#include "workbench/sweep_shards.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>
#include <system_error>
#include <vector>

#include "workbench/sweep_deal.h"

namespace quillmere::workbench {
namespace {

TEST(SweepShardsTest, AShardsTallyLineIsReadBackAndNoOtherLine) {
    const SweepTally tally{"level_07.level", 1, 120, 4000.0, 80.0, false};
    const std::string line = tallyLine(tally, {1, 4});
    EXPECT_EQ(line,
              "level_07.level: 1 easier win in 120 tries, 4000 s of play, shard 2/4 (80 s "
              "replayed), stopped by the budget");
    const std::optional<SweepTally> read = parseShardLine(line);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->level, "level_07.level");
    EXPECT_EQ(read->wins, 1u);
    EXPECT_EQ(read->tries, 120u);
    EXPECT_EQ(read->played, 4000.0);
    EXPECT_EQ(read->replayed, 80.0);
    EXPECT_FALSE(read->complete);
    const std::optional<SweepTally> whole =
        parseShardLine(tallyLine({"level_07.level", 3, 9, 10.0, 0.0, true}, {0, 2}));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->wins, 3u);
    EXPECT_TRUE(whole->complete);
    // Unsharded, and lines of a win, are not a shard's tally.
    EXPECT_EQ(tallyLine(tally, {0, 1}),
              "level_07.level: 1 easier win in 120 tries, 4000 s of play, stopped by the budget");
    for (const char* other : {"level_07.level: 1 easier win in 120 tries, 4000 s of play",
                              "<!-- without 1 pipes: won in 12 s -->", "</solution>",
                              "level_07.level: 1 easier win in 120 tries, 4000 s of play, shard "
                              "2/4 (80 s replayed), and more"}) {
        EXPECT_FALSE(parseShardLine(other)) << other;
    }
}

// Shard i finds i wins; each is printed whole, in pieces, and the sum comes last.
int fakeShard(const SweepShard& shard) {
    for (std::size_t win = 0; win < shard.index; ++win) {
        std::printf("<!-- win %zu of shard %zu -->\n<solution level=\"levels/x.level\">\n", win,
                    shard.index + 1);
        std::fflush(stdout);
        std::printf("</solution>\n");
    }
    std::printf("%s\n", tallyLine({"x.level", shard.index, 10, 100.0, 5.0, true}, shard).c_str());
    return shard.index == 0 ? 0 : 1;
}

TEST(SweepShardsTest, TheShardsWinsArePrintedWholeAndTheirTalliesAddedUp) {
    testing::internal::CaptureStdout();
    const int status = sweepInShards(3, fakeShard);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    for (const char* win : {"<!-- win 0 of shard 2 -->\n<solution level=\"levels/x.level\">\n"
                            "</solution>\n",
                            "<!-- win 1 of shard 3 -->\n<solution level=\"levels/x.level\">\n"
                            "</solution>\n"}) {
        EXPECT_NE(printed.find(win), std::string::npos) << printed;
    }
    const std::string sum =
        "x.level: 3 easier wins in 30 tries, 300 s of play in 3 shards (15 s of it replayed)\n";
    ASSERT_GE(printed.size(), sum.size());
    EXPECT_EQ(printed.substr(printed.size() - sum.size()), sum);
}

TEST(SweepShardsTest, AShardThatFailsFailsTheSearch) {
    testing::internal::CaptureStdout();
    const int status = sweepInShards(
        2, [](const SweepShard& shard) { return shard.index == 1 ? 2 : fakeShard(shard); });
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 2);
    EXPECT_NE(printed.find("a shard failed"), std::string::npos) << printed;
}

// A shard that plays until it is stopped.
int endlessShard(const SweepShard&) {
    for (;;) {
        pause();
    }
}

// Whether the child was waited for already. One still running is stopped here, so that a case
// that fails leaves nothing behind.
bool reaped(pid_t child) {
    if (waitpid(child, nullptr, WNOHANG) < 0 && errno == ECHILD) {
        return true;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
}

// Starts shards as the search does, and keeps their children.
ShardCalls keepingChildren(std::vector<pid_t>& children) {
    ShardCalls calls;
    calls.start = [&children](const SweepShard& shard, const ShardWork& work,
                              std::span<const int> inherited) {
        const ShardProcess started = startShard(shard, work, inherited);
        children.push_back(started.child);
        return started;
    };
    return calls;
}

TEST(SweepShardsTest, AShardThatCannotStartStopsTheShardsStartedAndSaysWhy) {
    struct FailedStart {
        std::size_t shard;
        const char* call;
        int error;
        const char* said;
    };
    for (const FailedStart& failed :
         {FailedStart{0, "pipe", EMFILE,
                      "quillmere_workbench: cannot start shard 1 of 4: pipe: Too many open "
                      "files\n"},
          FailedStart{2, "fork", EAGAIN,
                      "quillmere_workbench: cannot start shard 3 of 4: fork: Resource "
                      "temporarily unavailable\n"}}) {
        SCOPED_TRACE(failed.said);
        std::vector<pid_t> children;
        ShardCalls calls = keepingChildren(children);
        const auto start = calls.start;
        calls.start = [&](const SweepShard& shard, const ShardWork& work,
                          std::span<const int> inherited) {
            if (shard.index == failed.shard) {
                throw std::system_error(failed.error, std::generic_category(), failed.call);
            }
            return start(shard, work, inherited);
        };
        testing::internal::CaptureStderr();
        const int status = sweepInShards(4, endlessShard, calls);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), failed.said);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(children.size(), failed.shard);
        for (const pid_t child : children) {
            EXPECT_TRUE(reaped(child)) << child;
        }
    }
}

TEST(SweepShardsTest, AnInterruptedWaitGoesOnAndAnyOtherFailingWaitStopsTheShards) {
    struct FailedPoll {
        int error;
        bool goesOn;
        int status;
        const char* said;
    };
    // The first wait fails; any after it is a real one, so that a search that goes on ends.
    for (const FailedPoll& failed :
         {FailedPoll{EINTR, true, 1, ""},
          FailedPoll{EINVAL, false, 2,
                     "quillmere_workbench: cannot wait for the shards' output: poll: Invalid "
                     "argument\n"}}) {
        SCOPED_TRACE(std::strerror(failed.error));
        std::vector<pid_t> children;
        ShardCalls calls = keepingChildren(children);
        int polls = 0;
        calls.poll = [&](pollfd* fds, nfds_t count, int timeout) {
            if (polls++ == 0) {
                errno = failed.error;
                return -1;
            }
            return ::poll(fds, count, timeout);
        };
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = sweepInShards(3, fakeShard, calls);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), failed.said);
        EXPECT_EQ(status, failed.status);
        EXPECT_EQ(polls > 1, failed.goesOn) << polls << " waits";
        EXPECT_EQ(children.size(), 3u);
        for (const pid_t child : children) {
            EXPECT_TRUE(reaped(child)) << child;
        }
    }
}

TEST(SweepShardsTest, TogetherTheShardsTakeEachNewTryOnce) {
    // Tries as a search makes them: some twice, one in another order of its items.
    const std::vector<std::vector<Placement>> tries = {
        {{"pipes", 1.0f, 2.0f, 0.0f}},
        {{"pipes", 1.0f, 2.0f, 0.0f}},
        {{"charger", 0.0f, 0.0f, 0.0f}, {"pipes", 1.0f, 2.0f, 0.0f}},
        {{"pipes", 1.0f, 2.0f, 0.0f}, {"charger", 0.0f, 0.0f, 0.0f}},
        {{"pipes", 1.0f, 2.0f, 90.0f}},
        {{"flask", 3.0f, 4.0f, 0.0f}},
        {{"charger", 5.0f, 0.0f, 0.0f}},
    };
    std::multiset<std::size_t> taken;
    for (std::size_t index = 0; index < 3; ++index) {
        SweepDealer dealer({index, 3});
        for (std::size_t i = 0; i < tries.size(); ++i) {
            if (dealer.fresh(tries[i]) && dealer.deal()) {
                taken.insert(i);
            }
        }
    }
    EXPECT_EQ(taken, (std::multiset<std::size_t>{0, 2, 4, 5, 6}));
    // Built on a traced try, a layout is new among its siblings, not among another try's.
    SweepDealer dealer({0, 1});
    EXPECT_TRUE(dealer.fresh(tries[0]));
    SweepDealer::Siblings first;
    SweepDealer::Siblings second;
    EXPECT_FALSE(dealer.fresh(tries[0], &first));
    EXPECT_TRUE(dealer.fresh(tries[5], &first));
    EXPECT_FALSE(dealer.fresh(tries[5], &first));
    EXPECT_TRUE(dealer.fresh(tries[5], &second));
    EXPECT_TRUE(dealer.fresh(tries[5]));
}

}  // namespace
}  // namespace quillmere::workbench
