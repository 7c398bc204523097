#pragma once

#include <cstdint>

#include "level/level_result.h"

class SaveGame;

namespace tav::scenes {

// A medal grade as the save keeps it.
enum MedalLevel : std::int32_t {
    medal_none = 0,
    medal_bronze = 1,
    medal_silver = 2,
    medal_gold = 3,
};

// The level's score and the parts it is made of.
struct LevelTally {
    std::int32_t levelPoints = 0;
    std::int32_t timeBonus = 0;
    std::int32_t purityBonus = 0;
    std::int32_t particleLossBonus = 0;
    std::int32_t gemBonus = 0;
    std::int32_t score = 0;
    std::int32_t timeMedal = medal_none;
    std::int32_t purityMedal = medal_none;
    std::int32_t particleLossMedal = medal_none;
};

// The longest play time that earns the gold time medal: a third of the par time in whole
// seconds.
double goldTimeLimit(std::int32_t parTime);

// Scores a level against its par time in whole seconds (LevelTableFile::parTime). The waste
// allowance left stands for the particles kept, and the level's score is its gem bonus.
LevelTally tallyLevel(const LevelResult& result, std::int32_t parTime);

// Books the tally in the current profile and writes the save: completing the reached level
// unlocks the next (at most up to 61, every level done), and each of the level's four bests
// grows on its own when the new value beats it. The level is the save's `currentLevel`, the one
// the loading page started. Without a current profile or with a level outside the profile's
// records nothing is booked, but the save is still written.
void bookLevelTally(SaveGame& save, const LevelTally& tally);

}  // namespace tav::scenes
