#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "headless_game_test.h"
#include "workbench/headless_game.h"
#include "workbench/level_paths.h"
#include "workbench/level_run.h"
#include "workbench/outcome_text.h"
#include "workbench/solution_file.h"

namespace quillmere::workbench {
namespace {

// A level whose reference solution takes gems on its way, and how many.
struct GemLevel {
    std::string fileName;
    std::uint32_t gems = 0;
};

std::ostream& operator<<(std::ostream& out, const GemLevel& level) {
    return out << level.fileName;
}

// The gems a level's reference solution is built to take: they are placed off its obvious line,
// so a moved tap, wall or gem shows here first.
class LevelGemsTest : public HeadlessGameTest, public testing::WithParamInterface<GemLevel> {};

TEST_P(LevelGemsTest, TheReferenceSolutionTakesItsGems) {
    const LevelEntry entry = findLevelEntry(*game_, GetParam().fileName);
    const Solution solution = readSolutionFile(
        levelPathsIn(QUILLMERE_SOURCE_DIR "/assets/levels", GetParam().fileName).solution);
    const RunOutcome outcome = playLevel(*game_, entry, solution.placements);
    ASSERT_TRUE(outcome.wonInGoldTime()) << outcomeText(outcome);
    EXPECT_EQ(outcome.gemsTaken, GetParam().gems) << outcomeText(outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelGemsTest,
    testing::Values(GemLevel{"level_21.level", 1}, GemLevel{"level_22.level", 1},
                    GemLevel{"level_23.level", 1}, GemLevel{"level_25.level", 1},
                    GemLevel{"level_26.level", 1}, GemLevel{"level_27.level", 1},
                    GemLevel{"level_28.level", 1}, GemLevel{"level_29.level", 1},
                    GemLevel{"level_30.level", 1}, GemLevel{"level_31.level", 1}),
    [](const testing::TestParamInfo<GemLevel>& info) {
        return info.param.fileName.substr(0, info.param.fileName.find('.'));
    });

}  // namespace
}  // namespace quillmere::workbench
