#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "elements/catalog/interface_widgets.h"
#include "fsm/fsm_request.h"
#include "level/level_builder.h"
#include "level/level_table_file.h"
#include "src/front_end_fixture.h"
#include "states/game_fsm.h"

namespace tav::test {
namespace {

using vantrel::fsm::FSMRequestType;

// A level won in the running game, a file of which is spoilt once the level has started: the page
// after the level, or the level table that scores it, cannot be read any more, which ends the game
// at once as the engine ends it on a file it cannot use. The win is in the save all the same.
class WonLevelBookingTest : public FrontEndTest {
  protected:
    // The English copy of a data file, which the game reads in place of the built one.
    void spoil(const std::string& file, const std::string& contents) const {
        const std::filesystem::path copy = root_ / "Quillmere" / "en" / file;
        std::filesystem::create_directories(copy.parent_path());
        std::ofstream(copy, std::ios::binary) << contents;
    }

    // The saved profile wins the level: the game starts, shows the background page and the level
    // (level 1's file, numbered as the level), the file is cut short and the level ends. The
    // game ends there, unless the file is read no more.
    void winLevel(std::int32_t number, const std::string& spoilt) {
        play([&](FSM& fsm, int frame) {
            if (frame == 1) {
                // As the profile list and the loading page leave it.
                save_->currentProfile = 0;
                save_->currentLevel = number;
                LevelBuilder::Level level =
                    LevelBuilder::loadFromFile("levels/level_01.level", resources_, fsm);
                level.scene->setLevelNumber(number);
                fsm.menuGroup().game().setLevel(std::move(level));
                fsm.postRequest("menu_group::background_page", FSMRequestType::Change);
                fsm.postRequest("game", FSMRequestType::Push);
            } else if (frame == 2) {
                spoil(spoilt, "<scene><Elements>");
                fsm.menuGroup().game().scene()->finishLevel();
            }
            return frame > 2;
        });
    }

    // A saved profile that has reached the level and is at the evolution stage.
    void saveProgress(std::int32_t reachedLevel, std::uint32_t stage) {
        save_->read();
        ASSERT_TRUE(save_->createProfile(1));
        save_->currentProfileRecord()->reachedLevel = reachedLevel;
        save_->currentProfileRecord()->evolutionStage = stage;
        ASSERT_TRUE(save_->write());
    }
};

TEST_F(WonLevelBookingTest, AWinIsSavedBeforeAFileReadAfterTheLevelEndsTheGame) {
    const struct {
        const char* file;
        std::string name;
        std::int32_t level;
        std::uint32_t stage;
    } cases[] = {
        {"the tally", std::string(interface_widgets::kEndGameMenuFile), 1, 0},
        {"the end page", std::string(interface_widgets::kEndPageFile), 60, 3},
        {"the evolution page", std::string(interface_widgets::kPlayerEvolutionFile), 5, 0},
        {"the level table", LevelTableFile::kName, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        saveProgress(c.level, c.stage);
        const vantrel::logging::LastWords stored =
            storedSaveWords([level = c.level](const SaveGameRecord& record) {
                return "stored: reached level " + std::to_string(record.profiles[0].reachedLevel) +
                       ", best score " +
                       (record.profiles[0].levels[level - 1].bestScore > 0 ? "kept" : "none");
            });
        EXPECT_EXIT(
            winLevel(c.level, c.name), testing::ExitedWithCode(1),
            testing::AllOf(testing::ContainsRegex("\\] Cannot go on: [^\n]*" + c.name),
                           testing::EndsWith("stored: reached level " +
                                             std::to_string(c.level + 1) + ", best score kept\n")));
        std::filesystem::remove_all(root_ / "Quillmere");
        std::filesystem::create_directories(root_ / "Quillmere");
    }
}

}  // namespace
}  // namespace tav::test
