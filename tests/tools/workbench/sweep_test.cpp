#include "workbench/sweep.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <set>
#include <string>
#include <vector>

#include "headless_game_test.h"
#include "workbench/headless_game.h"
#include "workbench/level_paths.h"
#include "workbench/outcome_text.h"
#include "workbench/solution_file.h"

namespace quillmere::workbench {
namespace {

// A level kept as it stood when it could be won with fewer items than its solution, or with
// another item in place of one, and how the name of the win the sweep finds first begins.
struct EasierWin {
    const char* fileName;
    const char* how;
};

std::multiset<std::string> typesOf(const std::vector<Placement>& placements) {
    std::multiset<std::string> types;
    for (const Placement& placement : placements) {
        types.insert(placement.type);
    }
    return types;
}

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
    EXPECT_LE(win.layout.placements.size(), reference.placements.size()) << win.layout.name;
    EXPECT_NE(typesOf(win.layout.placements), typesOf(reference.placements)) << win.layout.name;
    EXPECT_EQ(win.layout.name.rfind(GetParam().how, 0), 0u) << win.layout.name;
    // Played again from the printed file, the layout wins as found.
    const RunOutcome replayed = playLevel(
        *game_, entry,
        parseSolution(solutionText({reference.level, win.layout.placements}), "found").placements);
    EXPECT_TRUE(replayed.won) << win.layout.name << ": " << outcomeText(replayed);
}

INSTANTIATE_TEST_SUITE_P(
    KeptLevels, SweepTest,
    testing::Values(EasierWin{"level_22.level", "pipes laid across at"},
                    EasierWin{"level_26.level",
                              "1 electro_charger_red swapped for pipes laid across at"},
                    EasierWin{"level_56.level", "without 1 pipes, pipes laid across at"},
                    EasierWin{"level_57.level", "without 1 pipes, pipes laid across at"}),
    [](const testing::TestParamInfo<EasierWin>& info) {
        const std::string name = info.param.fileName;
        return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace quillmere::workbench
