/*
 * Checks how tallyLevel turns a LevelResult and a par time into bonuses, medals and a total score,
 * and how bookLevelTally folds a tally into the current profile of a SaveGame. The tally tests run
 * tables of cases through tallyLevel, with every other field held at plainResult. The booking
 * tests work in a scratch folder. They use a SaveGame made in SetUp with a fixed clock and window
 * size, and reread, which opens the same folder as a second SaveGame to see what reached the file.
 */
#include "pages/level_tally.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "profile/save_game.h"
#include "support/scratch_file_system.h"

namespace tav::scenes {
namespace {

// Zero purity and no particles left earn no purity or particle medal, and 1000 s is past any par
// used here, so the tally holds only the level points.
LevelResult plainResult() {
    // A level that earns nothing beyond its level points.
    return {.purityPercent = 0,
            .elapsedTime = 1000.0,
            .wasteAllowance = 0,
            .levelNumber = 1,
            .score = 0};
}

TEST(LevelTallyTest, TimeMedalsFollowTheThirdsOfTheParTime) {
    struct Case {
        std::int32_t par;
        double time;
        std::int32_t medal;
    };
    const Case cases[] = {
        {90, 30.0, medal_gold},
        {90, 30.00000089406967, medal_gold},
        {90, 30.000001, medal_silver},
        {90, 60.0, medal_silver},
        {90, 60.00000178813934, medal_silver},
        {90, 60.000002, medal_bronze},
        {90, 90.0, medal_bronze},
        {90, 90.001, medal_none},
        {0, 0.5, medal_none},
        {0, 0.0, medal_gold},
        {90, std::numeric_limits<double>::quiet_NaN(), medal_none},
    };
    for (const Case& c : cases) {
        LevelResult result = plainResult();
        result.elapsedTime = c.time;
        const LevelTally tally = tallyLevel(result, c.par);
        EXPECT_EQ(tally.timeMedal, c.medal) << "par " << c.par << ", time " << c.time;
        // The time bonus is the medal value times 1000, which makes gold worth 3000 in the
        // maximum-score test below.
        EXPECT_EQ(tally.timeBonus, c.medal * 1000) << "par " << c.par << ", time " << c.time;
    }
}

// Purity pays 10 points a percent and each particle left pays 40, whatever the medal: 65% gives
// 650 with bronze, and 29 particles give 1160 with bronze. Medals seen here: purity 30 gets none,
// 31 bronze, 66 silver, 90 gold; particles 1 to 29 bronze, 30 to 49 silver, 50 gold.
TEST(LevelTallyTest, PurityAndParticleBonusesAreTheirOwnAmounts) {
    struct Case {
        std::int32_t purity;
        std::int32_t particlesLeft;
        std::int32_t purityBonus;
        std::int32_t purityMedal;
        std::int32_t particleBonus;
        std::int32_t particleMedal;
    };
    const Case cases[] = {
        {31, 50, 310, medal_bronze, 2000, medal_gold},
        {30, 30, 300, medal_none, 1200, medal_silver},
        {66, 29, 660, medal_silver, 1160, medal_bronze},
        {65, 1, 650, medal_bronze, 40, medal_bronze},
        {90, 0, 900, medal_gold, 0, medal_none},
        {100, 49, 1000, medal_gold, 1960, medal_silver},
    };
    for (const Case& c : cases) {
        LevelResult result = plainResult();
        result.purityPercent = c.purity;
        result.wasteAllowance = c.particlesLeft;
        // Par 0 with 1000 s elapsed keeps a time medal out of these cases.
        const LevelTally tally = tallyLevel(result, 0);
        EXPECT_EQ(tally.purityBonus, c.purityBonus) << "purity " << c.purity;
        EXPECT_EQ(tally.purityMedal, c.purityMedal) << "purity " << c.purity;
        EXPECT_EQ(tally.particleLossBonus, c.particleBonus) << "particles " << c.particlesLeft;
        EXPECT_EQ(tally.particleLossMedal, c.particleMedal) << "particles " << c.particlesLeft;
    }
}

// Level points fit 1000 plus 100 per level: 1100 for level 1 and 7000 for level 60.
TEST(LevelTallyTest, TheScoreRunsFromTheLevelPointsToTheMaximum) {
    const LevelTally least = tallyLevel(plainResult(), 60);
    EXPECT_EQ(least.levelPoints, 1100);
    EXPECT_EQ(least.score, 1100);

    const LevelResult best{.purityPercent = 100,
                           .elapsedTime = 20.0,
                           .wasteAllowance = 50,
                           .levelNumber = 60,
                           .score = 3500};
    // The best score sums the level points, the gold time bonus of 3000, 1000 for 100% purity,
    // 2000 for 50 particles, and the result's own score of 3500, which is carried as gemBonus.
    const LevelTally most = tallyLevel(best, 90);
    EXPECT_EQ(most.levelPoints, 7000);
    EXPECT_EQ(most.gemBonus, 3500);
    EXPECT_EQ(most.score, 7000 + 3000 + 1000 + 2000 + 3500);
}

// Each test gets a fresh scratch folder with one profile made in it, so booking starts from
// reachedLevel 1 and level records with no best score.
class LevelBookingTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        startFileSystem();
        save_ = std::make_unique<SaveGame>(SaveGameServices{
            .folder = userFolder_.string() + "/",
            .findResource = [this](const std::string& name) { return manager_->getResource(name); },
            .windowSize =
                [] {
                    return vantrel::platform::Size{1024, 768};
                },
            .now = [] { return std::string("2026-12-12 23:40:00"); },
        });
        save_->read();
        ASSERT_TRUE(save_->createProfile(2));
    }

    // Assumes a current profile; once currentProfile is set to -1, the test reads only through
    // reread.
    SaveGameProfile& profile() { return *save_->currentProfileRecord(); }

    // The save as the next start of the game reads it.
    SaveGameProfile reread() {
        SaveGame again(SaveGameServices{
            .folder = userFolder_.string() + "/",
            .findResource = [this](const std::string& name) { return manager_->getResource(name); },
            .windowSize =
                [] {
                    return vantrel::platform::Size{1024, 768};
                },
            .now = [] { return std::string(); },
        });
        // Shows only what bookLevelTally wrote to disk; changes held only in save_'s memory do not
        // appear here.
        again.read();
        return again.profiles[0];
    }

    // bookLevelTally books against save_->currentLevel, so that must be set before the call.
    void complete(std::int32_t level, LevelTally tally) {
        save_->currentLevel = level;
        bookLevelTally(*save_, tally);
    }

    std::unique_ptr<SaveGame> save_;
};

TEST_F(LevelBookingTest, BestsOnlyGrowEachOnItsOwnAndReachTheFile) {
    complete(1, {.score = 5000,
                 .timeMedal = medal_bronze,
                 .purityMedal = medal_gold,
                 .particleLossMedal = medal_silver});
    // A lower score with a better time medal and a worse purity medal: each field keeps its own
    // best rather than the record of one run.
    complete(1, {.score = 4000,
                 .timeMedal = medal_gold,
                 .purityMedal = medal_none,
                 .particleLossMedal = medal_silver});

    const SaveGameProfile stored = reread();
    const LevelRecord& best = stored.levels[0];
    EXPECT_EQ(best.bestScore, 5000);
    EXPECT_EQ(best.timeMedal, medal_gold);
    EXPECT_EQ(best.purityMedal, medal_gold);
    EXPECT_EQ(best.particleLossMedal, medal_silver);
    EXPECT_EQ(stored.reachedLevel, 2);
}

TEST_F(LevelBookingTest, OnlyTheReachedLevelUnlocksTheNextUpToTheEnd) {
    ASSERT_EQ(profile().reachedLevel, 1);
    complete(1, {});
    EXPECT_EQ(profile().reachedLevel, 2);
    complete(1, {});
    EXPECT_EQ(profile().reachedLevel, 2);

    // Jumps to the last level to test the end: completing 60 opens 61, and completing 61 leaves it
    // there.
    profile().reachedLevel = 60;
    complete(60, {});
    EXPECT_EQ(profile().reachedLevel, 61);
    complete(61, {});
    EXPECT_EQ(profile().reachedLevel, 61);
    EXPECT_EQ(reread().reachedLevel, 61);
}

TEST_F(LevelBookingTest, ALevelOutsideTheRecordsOrNoProfileBooksNothing) {
    // Levels 0 and 201 fall outside the records, so neither the score nor the progress changes.
    complete(0, {.score = 9000});
    complete(201, {.score = 9000});
    EXPECT_EQ(profile().reachedLevel, 1);
    EXPECT_EQ(profile().levels[0].bestScore, 0);

    // With no current profile the booking must write nothing to the file.
    save_->currentProfile = -1;
    complete(1, {.score = 9000});
    EXPECT_EQ(reread().levels[0].bestScore, 0);
}

}  // namespace
}  // namespace tav::scenes
