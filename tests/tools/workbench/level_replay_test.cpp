#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <string>
#include <vector>

#include "elements/object_target.h"
#include "headless_game_test.h"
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

// "level_03" for "level_03.level".
std::string levelTestName(const testing::TestParamInfo<std::string>& info) {
    return info.param.substr(0, info.param.find('.'));
}

// Each level of the list, played through the workbench over the built data.
class LevelReplayTest : public HeadlessGameTest, public testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        entry_ = findLevelEntry(*game_, GetParam());
        solution_ = readSolutionFile(
            levelPathsIn(QUILLMERE_SOURCE_DIR "/assets/levels", GetParam()).solution);
    }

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

// A player reads the story and looks before placing anything; a stream that scores first, right
// or wrong, takes the purity bonus from a level nobody has played yet.
TEST_P(LevelReplayTest, TheRawStreamReachesNoTargetBeforeAPlayerCanAct) {
    constexpr float kReadingTime = 6.0f;
    LevelRun run(*game_, entry_);
    while (run.scene().getClock() < kReadingTime) {
        run.frame();
    }
    int index = 0;
    for (const ObjectTarget* target : run.scene().getTargets()) {
        EXPECT_EQ(target->getRemaining(), target->getRemainingAtStart()) << "target " << index;
        EXPECT_EQ(target->getWrongAllowance(), target->getWrongAllowanceAtStart())
            << "target " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, testing::ValuesIn(listedLevels()), levelTestName);

// On a 4:3 screen the level's height fills the window and about 160 level pixels of each side
// stay hidden until the player moves the view: what a player must see or place stands inside
// the starting view there, unless the level is larger than a screen and meant to be scrolled.
class LevelFirstViewTest : public HeadlessGameTest,
                           public testing::WithParamInterface<std::string> {
  protected:
    LevelFirstViewTest() : HeadlessGameTest(1024, 768) {}
};

TEST_P(LevelFirstViewTest, WhatThePlayerNeedsIsInsideTheStartingViewOfA4By3Screen) {
    // About half an apparatus: its centre alone inside would leave the rest cut off.
    constexpr float kHalfApparatus = 48.0f;
    constexpr float kLevelPixelsPerMetre = LevelScene::kLevelPixelsPerMetre;
    LevelRun run(*game_, findLevelEntry(*game_, GetParam()));
    const auto& level = run.scene().getLevelRect();
    if (level.width * kLevelPixelsPerMetre > 1280.5f ||
        level.height * kLevelPixelsPerMetre > 720.5f) {
        GTEST_SKIP() << "larger than a screen: meant to be scrolled";
    }
    const auto view = run.scene().visibleRect();
    const float centre = level.x + level.width * 0.5f;
    const auto inside = [&](float x) {
        return centre + (x - kHalfApparatus) / kLevelPixelsPerMetre >= view.x - 1e-4f &&
               centre + (x + kHalfApparatus) / kLevelPixelsPerMetre <= view.x + view.width + 1e-4f;
    };

    const LevelPaths paths = levelPathsIn(QUILLMERE_SOURCE_DIR "/assets/levels", GetParam());
    TiXmlDocument source;
    ASSERT_TRUE(source.LoadFile(paths.source.string().c_str()));
    for (const TiXmlElement* element = source.RootElement()->FirstChildElement();
         element != nullptr; element = element->NextSiblingElement()) {
        const char* object = element->Attribute("object");
        // Walls frame the level; their ends may run off the screen.
        const bool frame = object != nullptr && (std::strncmp(object, "wall", 4) == 0 ||
                                                 std::strncmp(object, "ramp", 4) == 0);
        double x = 0.0;
        if (frame || element->QueryDoubleAttribute("x", &x) != TIXML_SUCCESS) {
            continue;
        }
        EXPECT_TRUE(inside(static_cast<float>(x)))
            << element->Value() << " on line " << element->Row() << " at x " << x;
    }
    for (const Placement& placement : readSolutionFile(paths.solution).placements) {
        EXPECT_TRUE(inside(placement.x))
            << "the solution's " << placement.type << " at x " << placement.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFirstViewTest, testing::ValuesIn(listedLevels()),
                         levelTestName);

}  // namespace
}  // namespace quillmere::workbench
