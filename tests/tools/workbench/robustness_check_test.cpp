#include "workbench/robustness_check.h"

#include <gtest/gtest.h>

#include "workbench/level_pictures.h"

namespace quillmere::workbench {
namespace {

TEST(RobustnessCheckTest, TheTableLeavesOutEachPlacementAndMovesEachFourWays) {
    const std::vector<Placement> solution = {{"flask", 100.0f, 50.0f, 30.0f},
                                             {"coil", -20.0f, 0.0f, 0.0f}};
    const std::vector<CheckRun> runs = robustnessRuns(solution);
    ASSERT_EQ(runs.size(), 2u + 2u + 8u);
    EXPECT_EQ(runs[0].placements.size(), 2u);
    EXPECT_EQ(runs[0].expect, CheckRun::Expect::winWithinPar);
    EXPECT_TRUE(runs[1].placements.empty());
    EXPECT_EQ(runs[1].expect, CheckRun::Expect::lose);
    // Without the flask only the coil is left, and the other way round.
    EXPECT_EQ(runs[2].expect, CheckRun::Expect::lose);
    ASSERT_EQ(runs[2].placements.size(), 1u);
    EXPECT_EQ(runs[2].placements[0].type, "coil");
    ASSERT_EQ(runs[3].placements.size(), 1u);
    EXPECT_EQ(runs[3].placements[0].type, "flask");

    // Level pixels, y down: left, right, up, down; the other placement and the turn stay.
    const float moves[][2] = {{88.0f, 50.0f}, {112.0f, 50.0f}, {100.0f, 38.0f}, {100.0f, 62.0f}};
    for (int i = 0; i < 4; ++i) {
        const CheckRun& run = runs[4 + i];
        EXPECT_EQ(run.expect, CheckRun::Expect::win) << run.name;
        EXPECT_EQ(run.placements[0].x, moves[i][0]) << run.name;
        EXPECT_EQ(run.placements[0].y, moves[i][1]) << run.name;
        EXPECT_EQ(run.placements[0].angle, 30.0f) << run.name;
        EXPECT_EQ(run.placements[1].x, -20.0f) << run.name;
    }
    EXPECT_EQ(runs[4].name, "1 flask left");
    EXPECT_EQ(runs[11].name, "2 coil down");
    EXPECT_EQ(runs[11].placements[1].y, 12.0f);
}

TEST(RobustnessCheckTest, EachExpectationJudgesTheOutcome) {
    RunOutcome wonInTime;
    wonInTime.won = true;
    wonInTime.time = 30.0f;
    wonInTime.parTime = 30;
    RunOutcome wonLate = wonInTime;
    wonLate.time = 30.02f;
    RunOutcome lost;
    lost.parTime = 30;
    const struct {
        CheckRun::Expect expect;
        const RunOutcome& outcome;
        bool met;
    } cases[] = {
        {CheckRun::Expect::winWithinPar, wonInTime, true},
        {CheckRun::Expect::winWithinPar, wonLate, false},
        {CheckRun::Expect::winWithinPar, lost, false},
        {CheckRun::Expect::win, wonLate, true},
        {CheckRun::Expect::win, lost, false},
        {CheckRun::Expect::lose, lost, true},
        {CheckRun::Expect::lose, wonLate, false},
    };
    for (const auto& c : cases) {
        CheckRun run;
        run.expect = c.expect;
        EXPECT_EQ(meetsExpectation(run, c.outcome), c.met)
            << expectationText(c.expect) << " at " << c.outcome.time;
    }
}

TEST(FrameTimesTest, TheSpreadIsTheMedianAndTheWorstFrame) {
    EXPECT_EQ(spreadOf({}).median, 0.0);
    EXPECT_EQ(spreadOf({}).worst, 0.0);
    EXPECT_EQ(spreadOf({3.0, 1.0, 9.0}).median, 3.0);
    EXPECT_EQ(spreadOf({3.0, 1.0, 9.0}).worst, 9.0);
    EXPECT_EQ(spreadOf({4.0, 1.0, 2.0, 8.0}).median, 3.0);
}

}  // namespace
}  // namespace quillmere::workbench
