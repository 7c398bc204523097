/*
 * Checks the robustness table and its judging without running a game. robustnessRuns turns a
 * solution into named CheckRuns, each with a seed, a pace and an expectation, in a fixed order:
 * the solution from the runs' seed, then from each player's seed, then placed at a player's pace,
 * then nothing placed, each placement left out, and each placement moved four ways.
 * meetsExpectation judges a RunOutcome against one expectation, and spreadOf sums up frame times.
 */
#include "workbench/robustness_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <string>

#include "workbench/level_pictures.h"

namespace quillmere::workbench {
namespace {

TEST(RobustnessCheckTest, TheTableLeavesOutEachPlacementAndMovesEachFourWays) {
    const std::vector<Placement> solution = {{"flask", 100.0f, 50.0f, 30.0f},
                                             {"coil", -20.0f, 0.0f, 0.0f}};
    const std::vector<CheckRun> runs = robustnessRuns(solution);
    // The solution's own runs come first: one from the runs' seed, one from each player's, and
    // one placed at a player's pace.
    const std::size_t paced = 1 + std::size(kPlayerSeeds);
    const std::size_t first = paced + 1;
    // After the solution's own runs, two placements give one empty run, two leave-outs and four
    // moves of each: 1 + 2 + 8.
    ASSERT_EQ(runs.size(), first + 1u + 2u + 8u);
    EXPECT_EQ(runs[0].placements.size(), 2u);
    EXPECT_EQ(runs[0].expect, CheckRun::Expect::referenceWin);
    EXPECT_EQ(runs[paced].name, "solution, one every 6 s");
    EXPECT_EQ(runs[paced].expect, CheckRun::Expect::win);
    ASSERT_EQ(runs[paced].placements.size(), 2u);
    EXPECT_EQ(runs[paced].placements[0].type, "flask");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Only the paced run spaces its placements; every other run places all of them at once.
        EXPECT_EQ(runs[i].placeEvery, i == paced ? kPlayerPace : 0.0f) << runs[i].name;
    }
    EXPECT_TRUE(runs[first].placements.empty());
    EXPECT_EQ(runs[first].expect, CheckRun::Expect::lose);
    // Without the flask only the coil is left, and the other way round.
    EXPECT_EQ(runs[first + 1].expect, CheckRun::Expect::lose);
    ASSERT_EQ(runs[first + 1].placements.size(), 1u);
    EXPECT_EQ(runs[first + 1].placements[0].type, "coil");
    ASSERT_EQ(runs[first + 2].placements.size(), 1u);
    EXPECT_EQ(runs[first + 2].placements[0].type, "flask");

    // Level pixels, y down: left, right, up, down; the other placement and the turn stay.
    const float moves[][2] = {{88.0f, 50.0f}, {112.0f, 50.0f}, {100.0f, 38.0f}, {100.0f, 62.0f}};
    // The flask's four moves come right after the leave-outs, each a step of 12 level pixels: 100
    // - 12 = 88, 50 + 12 = 62.
    for (std::size_t i = 0; i < 4; ++i) {
        const CheckRun& run = runs[first + 3 + i];
        EXPECT_EQ(run.expect, CheckRun::Expect::win) << run.name;
        EXPECT_EQ(run.placements[0].x, moves[i][0]) << run.name;
        EXPECT_EQ(run.placements[0].y, moves[i][1]) << run.name;
        EXPECT_EQ(run.placements[0].angle, 30.0f) << run.name;
        EXPECT_EQ(run.placements[1].x, -20.0f) << run.name;
    }
    // Names count placements from 1 and give the type and the way moved; the last run is the coil
    // moved down, from y 0 to 12.
    EXPECT_EQ(runs[first + 3].name, "1 flask left");
    EXPECT_EQ(runs.back().name, "2 coil down");
    EXPECT_EQ(runs.back().placements[1].y, 12.0f);
}

TEST(RobustnessCheckTest, TheSolutionIsAlsoPlayedFromEachPlayersSeed) {
    const std::vector<Placement> solution = {{"flask", 100.0f, 50.0f, 30.0f},
                                             {"coil", -20.0f, 0.0f, 0.0f}};
    const std::vector<CheckRun> runs = robustnessRuns(solution);
    const std::size_t seeds = std::size(kPlayerSeeds);
    ASSERT_GT(runs.size(), seeds);
    EXPECT_EQ(runs[0].seed, kRunSeed);
    std::set<std::uint32_t> played = {kRunSeed};
    // The seeded runs follow kPlayerSeeds in order, each still held to the reference win.
    for (std::size_t i = 1; i <= seeds; ++i) {
        const CheckRun& run = runs[i];
        EXPECT_EQ(run.seed, kPlayerSeeds[i - 1]) << run.name;
        EXPECT_EQ(run.expect, CheckRun::Expect::referenceWin) << run.name;
        ASSERT_EQ(run.placements.size(), solution.size()) << run.name;
        EXPECT_EQ(run.placements[1].x, -20.0f) << run.name;
        EXPECT_EQ(run.name, "solution, seed " + std::to_string(run.seed));
        played.insert(run.seed);
    }
    // Each seed another sequence, none the runs' own.
    EXPECT_EQ(played.size(), seeds + 1);
    // Every run after the seeded ones, the paced run and the changed layouts included, plays from
    // the runs' own seed.
    for (std::size_t i = seeds + 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].seed, kRunSeed) << runs[i].name;
    }
}

TEST(RobustnessCheckTest, EachExpectationJudgesTheOutcome) {
    RunOutcome wonInTime;
    wonInTime.won = true;
    wonInTime.time = 30.0f;
    wonInTime.parTime = 90;
    wonInTime.result.purityPercent = kReferencePurity;
    RunOutcome wonLate = wonInTime;
    // The cases below place the gold time for a par of 90 between 30 s, which a reference win
    // allows, and 30.02 s, which it does not.
    wonLate.time = 30.02f;
    RunOutcome impure = wonInTime;
    // One point under the reference purity fails a reference win, yet still counts as a win.
    impure.result.purityPercent = kReferencePurity - 1;
    RunOutcome lost;
    lost.parTime = 90;
    const struct {
        CheckRun::Expect expect;
        const RunOutcome& outcome;
        bool met;
    } cases[] = {
        {CheckRun::Expect::referenceWin, wonInTime, true},
        {CheckRun::Expect::referenceWin, wonLate, false},
        {CheckRun::Expect::referenceWin, impure, false},
        {CheckRun::Expect::referenceWin, lost, false},
        {CheckRun::Expect::win, wonLate, true},
        {CheckRun::Expect::win, impure, true},
        {CheckRun::Expect::win, lost, false},
        {CheckRun::Expect::lose, lost, true},
        {CheckRun::Expect::lose, wonLate, false},
    };
    for (const auto& c : cases) {
        // Only the expectation is set; the rest of the run plays no part in judging.
        CheckRun run;
        run.expect = c.expect;
        EXPECT_EQ(meetsExpectation(run, c.outcome), c.met)
            << expectationText(c.expect) << " at " << c.outcome.time << " s, purity "
            << c.outcome.result.purityPercent;
    }
}

TEST(FrameTimesTest, TheSpreadIsTheMedianAndTheWorstFrame) {
    EXPECT_EQ(spreadOf({}).median, 0.0);
    EXPECT_EQ(spreadOf({}).worst, 0.0);
    EXPECT_EQ(spreadOf({3.0, 1.0, 9.0}).median, 3.0);
    EXPECT_EQ(spreadOf({3.0, 1.0, 9.0}).worst, 9.0);
    // An even count takes the mean of the two middle values: 1, 2, 4, 8 sorted gives (2 + 4) / 2 =
    // 3.
    EXPECT_EQ(spreadOf({4.0, 1.0, 2.0, 8.0}).median, 3.0);
}

}  // namespace
}  // namespace quillmere::workbench
