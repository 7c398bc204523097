#include "workbench/sweep.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <string>

#include "headless_game_test.h"
#include "workbench/headless_game.h"
#include "workbench/level_paths.h"
#include "workbench/outcome_text.h"
#include "workbench/solution_file.h"

namespace quillmere::workbench {
namespace {

// A level kept as it stood when it could be won with fewer items than its solution.
struct EasierWin {
    const char* fileName;
};

// The kept levels are laid over the game's data folder, so that they are played in place of
// today's levels of the same name.
class SweepTest : public HeadlessGameTest, public testing::WithParamInterface<EasierWin> {
  protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        ASSERT_NE(PHYSFS_mount(SWEEP_FIXTURE_DIR, nullptr, 0), 0);
    }
};

TEST_P(SweepTest, FindsTheEasierWinOnItsOwn) {
    const std::string fileName = GetParam().fileName;
    const LevelEntry entry = findLevelEntry(*game_, fileName);
    const Solution reference = readSolutionFile(
        levelPathsIn(QUILLMERE_SOURCE_DIR "/tests/data/levels", fileName).solution);
    // The first win is enough, and fewer points a stream keep the search short.
    SweepLimits limits;
    limits.wins = 1;
    limits.points = 8;
    const SweepReport report = sweepLevel(*game_, entry, reference.placements, limits);
    ASSERT_EQ(report.wins.size(), 1u) << report.tries << " tries";
    const SweepWin& win = report.wins.front();
    EXPECT_LT(win.layout.placements.size(), reference.placements.size()) << win.layout.name;
    // Played again from the printed file, the layout wins as found.
    const RunOutcome replayed = playLevel(
        *game_, entry,
        parseSolution(solutionText({reference.level, win.layout.placements}), "found").placements);
    EXPECT_TRUE(replayed.won) << win.layout.name << ": " << outcomeText(replayed);
}

INSTANTIATE_TEST_SUITE_P(KeptLevels, SweepTest,
                         testing::Values(EasierWin{"level_56.level"}, EasierWin{"level_57.level"}),
                         [](const testing::TestParamInfo<EasierWin>& info) {
                             const std::string name = info.param.fileName;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace quillmere::workbench
