#include "workbench/sweep_shards.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "workbench/sweep_deal.h"

namespace quillmere::workbench {
namespace {

// Seconds a case may take. A search whose shards are not stopped waits for them for ever; this
// ends such a case (the alarm kills the test) instead of hanging it.
constexpr unsigned kCaseSeconds = 60;

class SweepShardsTest : public testing::Test {
  protected:
    void SetUp() override {
        alarm(kCaseSeconds);
        // A shard whose search has ended becomes this process's child, not init's, so that a
        // case sees the shards a search left behind and can wait for them.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    void TearDown() override {
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        alarm(0);
    }
};

TEST_F(SweepShardsTest, AShardsTallyLineIsReadBackAndNoOtherLine) {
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

TEST_F(SweepShardsTest, TheShardsWinsArePrintedWholeAndTheirTalliesAddedUp) {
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

TEST_F(SweepShardsTest, AShardThatFailsFailsTheSearch) {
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

// Seconds a child is given to end once it should.
constexpr int kEndSeconds = 10;

// Whether the child ends within kEndSeconds; one that does not is killed, so that a case that
// fails leaves nothing behind.
bool endsWithin(pid_t child) {
    // Through syscall(): this C library's header declares pidfd_open without C linkage.
    const int ending = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    pollfd ended{ending, POLLIN, 0};
    const bool ends = ending >= 0 && poll(&ended, 1, kEndSeconds * 1000) == 1;
    if (ending >= 0) {
        close(ending);
    }
    if (!ends) {
        kill(child, SIGKILL);
    }
    return ends;
}

// How the child ended; none when it did not end within kEndSeconds.
std::optional<int> statusWithin(pid_t child) {
    const bool ends = endsWithin(child);
    int status = 0;
    const bool waited = waitpid(child, &status, 0) == child;
    return ends && waited ? std::optional<int>(status) : std::nullopt;
}

bool diedOf(const std::optional<int>& status, int signal) {
    return status && WIFSIGNALED(*status) && WTERMSIG(*status) == signal;
}

// A search of endless shards in a child of this process, as the workbench plays it (the stop
// signals at their default action), with its shards' pids once every one plays.
struct EndlessSearch {
    pid_t search = -1;
    std::vector<pid_t> shards;
};

EndlessSearch startEndlessSearch(std::size_t count) {
    int pids[2];
    if (pipe(pids) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    std::fflush(stdout);
    const pid_t search = fork();
    if (search == 0) {
        close(pids[0]);
        // Never outlives the test.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
            std::signal(stop, SIG_DFL);
        }
        std::_Exit(sweepInShards(count, [&pids](const SweepShard& shard) {
            const pid_t self = getpid();
            if (write(pids[1], &self, sizeof self) != sizeof self) {
                return 2;
            }
            return endlessShard(shard);
        }));
    }
    close(pids[1]);
    EndlessSearch started{search, {}};
    pid_t shard = 0;
    while (search > 0 && started.shards.size() < count &&
           read(pids[0], &shard, sizeof shard) == sizeof shard) {
        started.shards.push_back(shard);
    }
    close(pids[0]);
    return started;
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

TEST_F(SweepShardsTest, AShardThatCannotStartStopsTheShardsStartedAndSaysWhy) {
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

TEST_F(SweepShardsTest, AnInterruptedWaitGoesOnAndAnyOtherFailingWaitStopsTheShards) {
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

TEST_F(SweepShardsTest, AStopSignalStopsTheShardsThenEndsTheSearchAsItAsks) {
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        const EndlessSearch search = startEndlessSearch(2);
        ASSERT_GT(search.search, 0);
        EXPECT_EQ(search.shards.size(), 2u);
        kill(search.search, stop);
        const std::optional<int> status = statusWithin(search.search);
        EXPECT_TRUE(diedOf(status, stop)) << (status ? *status : -1);
        // The search waited for them before it ended: none was left to this process.
        for (const pid_t shard : search.shards) {
            EXPECT_TRUE(reaped(shard)) << shard;
        }
    }
}

// A shard signalled alone, not through its process group, ends as any process does on the
// signal; the search is not stopped but takes it for a shard that failed: it reads the other
// shards to their end, then its sum says so and its status is 2.
TEST_F(SweepShardsTest, AStopSignalToAShardAloneEndsItAndFailsTheSearch) {
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        // Heeded, as in a terminal: the shards keep the signals this process ignores ignored.
        struct sigaction heeded {};
        heeded.sa_handler = SIG_DFL;
        struct sigaction previous {};
        sigaction(stop, &heeded, &previous);
        int go[2];
        ASSERT_EQ(pipe(go), 0) << std::strerror(errno);
        // The second shard plays its part only once the first has ended.
        const ShardWork work = [&go](const SweepShard& shard) {
            char byte = 0;
            return shard.index == 0 ? endlessShard(shard)
                                    : (read(go[0], &byte, 1) == 1 ? fakeShard(shard) : 2);
        };
        std::vector<pid_t> children;
        ShardCalls calls = keepingChildren(children);
        // At the search's first wait, both shards started: how the first ended, left for the
        // search to reap.
        std::optional<siginfo_t> ended;
        bool signalled = false;
        calls.poll = [&](pollfd* fds, nfds_t count, int timeout) {
            if (!signalled) {
                signalled = true;
                kill(children[0], stop);
                siginfo_t info{};
                if (endsWithin(children[0]) &&
                    waitid(P_PID, children[0], &info, WEXITED | WNOWAIT) == 0) {
                    ended = info;
                }
                const char byte = 1;
                EXPECT_EQ(write(go[1], &byte, 1), 1);
            }
            return ::poll(fds, count, timeout);
        };
        testing::internal::CaptureStdout();
        const int status = sweepInShards(2, work, calls);
        const std::string printed = testing::internal::GetCapturedStdout();
        close(go[0]);
        close(go[1]);
        sigaction(stop, &previous, nullptr);
        ASSERT_TRUE(ended) << "the signalled shard did not end";
        EXPECT_EQ(ended->si_code, CLD_KILLED);
        EXPECT_EQ(ended->si_status, stop);
        EXPECT_EQ(status, 2);
        EXPECT_NE(printed.find("<!-- win 0 of shard 2 -->\n<solution level=\"levels/x.level\">\n"
                               "</solution>\n"),
                  std::string::npos)
            << printed;
        const std::string sum =
            "x.level: 1 easier win in 10 tries, 100 s of play in 2 shards (5 s of it replayed), "
            "a shard failed\n";
        ASSERT_GE(printed.size(), sum.size());
        EXPECT_EQ(printed.substr(printed.size() - sum.size()), sum);
        for (const pid_t child : children) {
            EXPECT_TRUE(reaped(child)) << child;
        }
    }
}

TEST_F(SweepShardsTest, TheShardsOfASearchKilledWithoutAWordEndToo) {
    const EndlessSearch search = startEndlessSearch(2);
    ASSERT_GT(search.search, 0);
    EXPECT_EQ(search.shards.size(), 2u);
    kill(search.search, SIGKILL);
    EXPECT_TRUE(diedOf(statusWithin(search.search), SIGKILL));
    for (const pid_t shard : search.shards) {
        EXPECT_TRUE(diedOf(statusWithin(shard), SIGKILL)) << shard;
    }
}

TEST_F(SweepShardsTest, TogetherTheShardsTakeEachNewTryOnce) {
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
