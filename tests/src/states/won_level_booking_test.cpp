#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "elements/catalog/interface_widgets.h"
#include "engine/resources/resource_error.h"
#include "fsm/fsm_request.h"
#include "level/level_builder.h"
#include "src/front_end_fixture.h"
#include "states/game_fsm.h"

namespace tav::test {
namespace {

using vantrel::fsm::FSMRequestType;

// A level won in the game's own state tree, whose next page cannot be built from its file: the
// win is in the save already when the page's build ends the game.
class WonLevelBookingTest : public FrontEndTest {
  protected:
    // The English copy of a data file, which the game reads in place of the built one.
    void spoil(const std::string& file, const std::string& contents) const {
        const std::filesystem::path copy = root_ / "Quillmere" / "en" / file;
        std::filesystem::create_directories(copy.parent_path());
        std::ofstream(copy, std::ios::binary) << contents;
    }

    // The saved profile, which has reached the level and is at evolution stage `stage`, wins
    // it: the game starts, shows the background page and the level (level 1's file, numbered
    // as the level), which then ends; the page after it is asked for. The reason its build
    // stops the game with.
    std::string winLevel(std::int32_t number, std::uint32_t stage) {
        save_->read();
        if (save_->profileCount == 0) {
            EXPECT_TRUE(save_->createProfile(1));
        }
        save_->currentProfile = 0;
        save_->currentProfileRecord()->reachedLevel = number;
        save_->currentProfileRecord()->evolutionStage = stage;
        save_->write();

        FSM fsm(*save_, recordingServices());
        fsm.enterRoot();
        fsm.processRequests();
        // As the profile list and the loading page leave it.
        save_->currentProfile = 0;
        save_->currentLevel = number;
        LevelBuilder::Level level =
            LevelBuilder::loadFromFile("levels/level_01.level", resources_, fsm);
        level.scene->setLevelNumber(number);
        fsm.menuGroup().game().setLevel(std::move(level));
        fsm.postRequest("menu_group::background_page", FSMRequestType::Change);
        fsm.postRequest("game", FSMRequestType::Push);
        fsm.processRequests();
        fsm.menuGroup().game().scene()->finishLevel();
        std::string reason;
        try {
            fsm.processRequests();
        } catch (const vantrel::engine::ResourceError& error) {
            reason = error.what();
        }
        fsm.popAll();
        return reason;
    }
};

TEST_F(WonLevelBookingTest, AWinIsSavedBeforeThePageAfterTheLevelIsBuilt) {
    const struct {
        const char* page;
        std::string file;
        std::int32_t level;
        std::uint32_t stage;
    } cases[] = {
        {"the tally", std::string(interface_widgets::kEndGameMenuFile), 1, 0},
        {"the end page", std::string(interface_widgets::kEndPageFile), 60, 3},
        {"the evolution page", std::string(interface_widgets::kPlayerEvolutionFile), 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The page's file is cut short: its build stops at once.
        spoil(c.file, "<scene><Elements>");
        EXPECT_NE(winLevel(c.level, c.stage).find(c.file), std::string::npos);
        std::filesystem::remove(root_ / "Quillmere" / "en" / c.file);

        const SaveGameProfile stored = storedSave().profiles[0];
        EXPECT_EQ(stored.reachedLevel, c.level + 1);
        EXPECT_GT(stored.levels[c.level - 1].bestScore, 0);
    }
}

}  // namespace
}  // namespace tav::test
