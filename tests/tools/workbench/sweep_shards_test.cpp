#include "workbench/sweep_shards.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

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
