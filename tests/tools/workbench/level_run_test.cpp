#include "workbench/level_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "headless_game_test.h"
#include "interface/level_interface.h"
#include "ui_custom/blinking_icon.h"
#include "workbench/headless_game.h"
#include "workbench/level_paths.h"
#include "workbench/outcome_text.h"
#include "workbench/robustness_check.h"
#include "workbench/solution_file.h"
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

// The game watches the rare particle a level's description names ("red/liquid" for level 40),
// shows the waste display for it and charges each one lost to the tally's particle bonus; a run
// that watched nothing would report none lost and the full bonus. Level 40's reference lets
// red particles fall out of the level before it is won.
TEST_F(LevelRunTest, TheRareParticleOfTheDescriptionIsWatchedAndItsLossesCount) {
    const LevelEntry level = findLevelEntry(*game_, "level_40.level");
    {
        LevelRun run(*game_, level);
        EXPECT_EQ(run.scene().getWatchedState(), state_liquid);
        EXPECT_EQ(run.scene().getWatchedColor(), color_red);
        EXPECT_NE(run.interface().wasteDisplay(), nullptr);
    }
    const RunOutcome outcome =
        playLevel(*game_, level,
                  readSolutionFile(
                      levelPathsIn(QUILLMERE_SOURCE_DIR "/assets/levels", level.fileName).solution)
                      .placements);
    ASSERT_TRUE(outcome.won) << outcomeText(outcome);
    EXPECT_GT(outcome.particlesLost, 0u);
    EXPECT_EQ(outcome.result.wasteAllowance, LevelScene::kWasteAllowance - outcome.particlesLost);
    EXPECT_EQ(outcome.tally.particleLossBonus,
              static_cast<std::int32_t>(LevelScene::kWasteAllowance - outcome.particlesLost) * 40);
    EXPECT_NE(outcomeText(outcome).find("particles lost " + std::to_string(outcome.particlesLost)),
              std::string::npos);
}

// Level 40's chain starts when the yellow charger is placed: its crate falls a few seconds
// later and only a coil already in place steers it onto the button. Placed at once, any order
// wins; at a player's pace only the coil first does.
TEST_F(LevelRunTest, AtAPlayersPaceTheOrderOfThePlacementsDecides) {
    const LevelEntry level = findLevelEntry(*game_, "level_40.level");
    const std::vector<Placement> coilFirst = {{"coil", 365.0f, 60.0f, -35.0f},
                                              {"electro_charger_blue", -117.0f, 70.0f, 0.0f},
                                              {"electro_charger_yellow", 294.0f, -220.0f, 0.0f}};
    const std::vector<Placement> chargerFirst = {coilFirst[2], coilFirst[1], coilFirst[0]};

    const RunOutcome atOnce = playLevel(*game_, level, chargerFirst);
    EXPECT_TRUE(atOnce.won) << outcomeText(atOnce);
    const RunOutcome paced = playLevel(*game_, level, coilFirst, kRunSeed, kPlayerPace);
    EXPECT_TRUE(paced.won) << outcomeText(paced);
    // The chain waited for the last apparatus, placed at 18 s.
    EXPECT_GT(paced.time, atOnce.time + kPlayerPace) << outcomeText(paced);
    const RunOutcome tooLate = playLevel(*game_, level, chargerFirst, kRunSeed, kPlayerPace);
    EXPECT_FALSE(tooLate.won) << outcomeText(tooLate);
}

TEST_F(LevelRunTest, ALevelTheListDoesNotNameIsRefused) {
    EXPECT_EQ(findLevelEntry(*game_, "level_02.level").number, 2);
    EXPECT_THROW(findLevelEntry(*game_, "level_99.level"), WorkbenchError);
    EXPECT_THROW(LevelRun(*game_, {"level_99.level", 99, {}}), WorkbenchError);
}

// The workbench reads an entry as the game does: one that names no file, or an empty name, is no
// level to run, and a run of it is refused before a file is looked for.
TEST_F(LevelRunTest, AnEntryThatNamesNoFileIsNoLevel) {
    writeDataFile("config/levels.xml",
                  "<levels><level filename=\"\"/><level/>"
                  "<level filename=\"c.level\" description_text=\"c\"/></levels>");
    // The game starts with the style list.
    std::filesystem::create_directories(dataFolder_ / "ui");
    std::filesystem::copy_file(QUILLMERE_DATA_DIR "/ui/styles.xml", dataFolder_ / "ui/styles.xml");
    game_.emplace(dataFolder_.string(), 64, 64);
    const std::vector<LevelEntry> levels = listedLevels(*game_);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].fileName, "c.level");
    EXPECT_EQ(levels[0].number, 3);
    try {
        LevelRun run(*game_, {"", 1, {}});
        ADD_FAILURE() << "the run started";
    } catch (const WorkbenchError& error) {
        EXPECT_STREQ(error.what(), "level 1 names no \"filename\"");
    }
}

// A data folder the game cannot start from (here, one without the style list) is refused, and
// what the start had made goes with it: a game starts after it as after any other.
TEST_F(LevelRunTest, AGameThatCannotStartLeavesNothingBehind) {
    game_.reset();
    writeDataFile("config/levels.xml", "<levels><level filename=\"c.level\"/></levels>");
    EXPECT_ANY_THROW(game_.emplace(dataFolder_.string(), 64, 64));
    game_.emplace(QUILLMERE_DATA_DIR, 64, 64);
    LevelRun run(*game_, findLevelEntry(*game_, "level_01.level"));
    run.frame();
}

TEST_F(LevelRunTest, ALayoutPlaysTheSameWhateverWasPlayedBeforeIt) {
    // The seventh level's stream lands differently from one seed to another.
    const LevelEntry level = findLevelEntry(*game_, "level_07.level");
    const std::vector<Placement> reference =
        readSolutionFile(
            levelPathsIn(QUILLMERE_SOURCE_DIR "/assets/levels", level.fileName).solution)
            .placements;
    const std::string first = outcomeText(playLevel(*game_, level, reference));

    // Runs that draw other numbers in between: the empty level, and the reference as players
    // whose clocks gave other seeds; some of those must end otherwise, or this proves nothing.
    playLevel(*game_, level, {});
    bool anotherEnd = false;
    for (const std::uint32_t seed : kPlayerSeeds) {
        anotherEnd = anotherEnd || outcomeText(playLevel(*game_, level, reference, seed)) != first;
    }
    EXPECT_TRUE(anotherEnd);
    EXPECT_EQ(outcomeText(playLevel(*game_, level, reference)), first);
}

}  // namespace
}  // namespace quillmere::workbench
