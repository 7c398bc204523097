#include "workbench/level_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_game_test.h"
#include "workbench/headless_game.h"
#include "workbench/workbench_error.h"

namespace quillmere::workbench {
namespace {

class LevelRunTest : public HeadlessGameTest {
  protected:
    LevelRunTest() : HeadlessGameTest(64, 64) {}
};

TEST_F(LevelRunTest, APlacementThePlayerCouldNotMakeIsRefused) {
    // The first level's stock holds one blue charger.
    const std::vector<std::vector<Placement>> refused = {
        {{"flask", 0.0f, 0.0f, 0.0f}},
        {{"electro_charger_blue", 0.0f, 0.0f, 0.0f}, {"electro_charger_blue", 200.0f, 0.0f, 0.0f}},
    };
    const LevelEntry level = findLevelEntry(*game_, "level_01.level");
    for (const std::vector<Placement>& placements : refused) {
        LevelRun run(*game_, level);
        run.frame();
        EXPECT_THROW(run.place(placements), WorkbenchError) << placements.back().type;
    }
}

TEST_F(LevelRunTest, ALevelTheListDoesNotNameIsRefused) {
    EXPECT_EQ(findLevelEntry(*game_, "level_02.level").number, 2);
    EXPECT_THROW(findLevelEntry(*game_, "level_99.level"), WorkbenchError);
    EXPECT_THROW(LevelRun(*game_, {"level_99.level", 99}), WorkbenchError);
}

}  // namespace
}  // namespace quillmere::workbench
