#include <gtest/gtest.h>
#include <tinyxml.h>

#include <optional>
#include <string>
#include <vector>

#include "support/scratch_file_system.h"
#include "workbench/headless_game.h"
#include "workbench/level_paths.h"
#include "workbench/level_run.h"
#include "workbench/outcome_text.h"
#include "workbench/solution_file.h"

namespace quillmere::workbench {
namespace {

// The file names of the level list, read when the tests are listed, so a level added to the
// list is replayed without a change here.
std::vector<std::string> listedLevels() {
    TiXmlDocument levels;
    std::vector<std::string> names;
    if (!levels.LoadFile(QUILLMERE_DATA_DIR "/config/levels.xml") ||
        levels.RootElement() == nullptr) {
        return names;
    }
    for (const TiXmlElement* level = levels.RootElement()->FirstChildElement("level");
         level != nullptr; level = level->NextSiblingElement("level")) {
        if (const char* name = level->Attribute("filename")) {
            names.emplace_back(name);
        }
    }
    return names;
}

// Each level of the list, played through the workbench over the built data.
class LevelReplayTest : public vantrel::test::ScratchFileSystemTest,
                        public testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        game_.emplace(QUILLMERE_DATA_DIR, 1280, 720);
        entry_ = findLevelEntry(*game_, GetParam());
        solution_ = readSolutionFile(
            levelPathsIn(QUILLMERE_SOURCE_DIR "/assets/levels", GetParam()).solution);
    }
    void TearDown() override {
        game_.reset();
        ScratchFileSystemTest::TearDown();
    }

    std::optional<HeadlessGame> game_;
    LevelEntry entry_;
    Solution solution_;
};

TEST_P(LevelReplayTest, TheReferenceSolutionWinsWithinParTime) {
    ASSERT_FALSE(solution_.placements.empty());
    EXPECT_EQ(solution_.level, "levels/" + GetParam());
    const RunOutcome outcome = playLevel(*game_, entry_, solution_.placements);
    EXPECT_TRUE(outcome.wonWithinPar()) << outcomeText(outcome);
}

TEST_P(LevelReplayTest, WithNothingPlacedTheLevelIsNotWon) {
    const RunOutcome outcome = playLevel(*game_, entry_, {});
    EXPECT_FALSE(outcome.won) << outcomeText(outcome);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, testing::ValuesIn(listedLevels()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
}  // namespace quillmere::workbench
