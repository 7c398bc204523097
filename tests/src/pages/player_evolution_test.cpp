/*
 * Tests advanceEvolution together with the level routing on a real save in a scratch folder.
 * Evolutions come only after levels 5, 18 and 36, each one once, and each is written to disk. The
 * stage stops at 3, and the call gives -1 when there is no profile. storedStage reads a fresh
 * SaveGame from the same folder, so checks see what was written rather than the copy in memory.
 */
#include "pages/player_evolution.h"

#include <gtest/gtest.h>

#include <string>

#include "level/level_result.h"
#include "profile/save_game.h"
#include "support/scratch_file_system.h"

namespace tav::scenes {
namespace {

class PlayerEvolutionTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        startFileSystem();
    }

    SaveGameServices services() {
        // The folder path ends in a slash. A fixed window size and clock keep the save's contents
        // the same from run to run.
        return {
            .folder = userFolder_.string() + "/",
            .findResource = [this](const std::string& name) { return manager_->getResource(name); },
            .windowSize =
                [] {
                    return vantrel::platform::Size{1024, 768};
                },
            .now = [] { return std::string("2026-12-12 23:45:00"); },
        };
    }

    std::uint32_t storedStage() {
        SaveGame again(services());
        again.read();
        return again.profiles[0].evolutionStage;
    }

    // Plays the level to its end: the evolution page comes when the routing sends there.
    bool completeLevel(SaveGame& save, std::int32_t level) {
        const std::string page{
            ::pageAfterLevel(level, save.currentProfileRecord()->evolutionStage)};
        // When the routing goes anywhere else, the stage is left alone and nothing is saved.
        if (page != "menu_group::player_evolution_menu")
            return false;
        advanceEvolution(save);
        return true;
    }
};

TEST_F(PlayerEvolutionTest, EachEvolutionComesOnceAndIsSaved) {
    SaveGame save(services());
    save.read();
    ASSERT_TRUE(save.createProfile(1));

    EXPECT_TRUE(completeLevel(save, 5));
    EXPECT_EQ(storedStage(), 1u);
    // At stage 1, level 5 no longer routes to the evolution page.
    EXPECT_FALSE(completeLevel(save, 5));
    EXPECT_TRUE(completeLevel(save, 18));
    EXPECT_TRUE(completeLevel(save, 36));
    EXPECT_EQ(storedStage(), 3u);
    for (const std::int32_t level : {5, 18, 36})
        EXPECT_FALSE(completeLevel(save, level));
}

TEST_F(PlayerEvolutionTest, TheStageNeverPassesTheLastOneTheSaveAccepts) {
    SaveGame save(services());
    save.read();
    // With no profile yet, the call reports -1.
    EXPECT_EQ(advanceEvolution(save), -1);
    ASSERT_TRUE(save.createProfile(1));
    save.currentProfileRecord()->evolutionStage = 3;
    // At stage 3 the call leaves the stage at 3, and the stored value stays 3.
    EXPECT_EQ(advanceEvolution(save), 3);
    EXPECT_EQ(storedStage(), 3u);
}

}  // namespace
}  // namespace tav::scenes
