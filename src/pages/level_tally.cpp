/*
 * Turns a finished level's result into a score with three medals and books it in the current
 * profile. tallyLevel grades the play time against fractions of the par time, grades purity and
 * waste allowance by fixed bonus limits, and adds the bonuses to points for the level number.
 * bookLevelTally then advances the profile's reached level when the reached level itself was
 * completed and raises each stored best separately. It writes the save whether or not anything was
 * booked.
 */
#include "pages/level_tally.h"

#include <algorithm>

#include "logging/log.h"
#include "profile/save_game.h"

namespace tav::scenes {

namespace {

// One third and two thirds as single-precision constants, widened: the medal limits are these
// fractions of the par time, so 30 s under a 90 s par is still gold.
constexpr double kGoldFraction = static_cast<double>(1.0f / 3.0f);
constexpr double kSilverFraction = static_cast<double>(2.0f / 3.0f);

// The grade of a bonus against its three limits.
std::int32_t gradeAtLeast(std::int32_t value, std::int32_t bronze, std::int32_t silver,
                          std::int32_t gold) {
    // The highest limit met wins: purity bonus 700 against 310, 660 and 900 is silver.
    if (value >= gold)
        return medal_gold;
    if (value >= silver)
        return medal_silver;
    if (value >= bronze)
        return medal_bronze;
    return medal_none;
}

void keepBest(std::int32_t& best, std::int32_t value) {
    // Only raises: a worse run never lowers a stored score or medal.
    best = std::max(best, value);
}

}  // namespace

double goldTimeLimit(std::int32_t parTime) {
    // Par goes through float first, the same way parFloat does below, so gold and silver limits
    // come from the same value.
    return static_cast<double>(static_cast<float>(parTime)) * kGoldFraction;
}

LevelTally tallyLevel(const LevelResult& result, std::int32_t parTime) {
    LevelTally tally;
    const double par = parTime;
    const double parFloat = static_cast<float>(parTime);
    const double time = result.elapsedTime;
    // Comparisons with a NaN are false, so a NaN clock earns no time medal.
    if (time <= goldTimeLimit(parTime)) {
        tally.timeMedal = medal_gold;
    } else if (time <= parFloat * kSilverFraction) {
        tally.timeMedal = medal_silver;
    } else if (time <= par) {
        // Bronze is the par itself: 90 s under a 90 s par still earns bronze, 90.5 s earns
        // nothing.
        tally.timeMedal = medal_bronze;
    }
    // The time bonus is the grade times 1000: gold 3000, no medal 0.
    tally.timeBonus = tally.timeMedal * 1000;

    // Truncated: 66.0 percent gives 660, exactly the silver limit; 100 percent gives 1000, gold.
    tally.purityBonus = static_cast<std::int32_t>(result.purityPercent * 10.0);
    tally.purityMedal = gradeAtLeast(tally.purityBonus, 310, 660, 900);
    // The allowance is truncated before the multiply: 30 gives 1200 (silver), 1 gives 40 (bronze),
    // 50 gives 2000 (gold).
    tally.particleLossBonus = static_cast<std::int32_t>(result.wasteAllowance) * 40;
    tally.particleLossMedal = gradeAtLeast(tally.particleLossBonus, 40, 1200, 2000);

    tally.gemBonus = result.score;
    // Level 5 earns (5 + 10) * 100 = 1500 points.
    tally.levelPoints = (result.levelNumber + 10) * 100;
    tally.score = tally.levelPoints + tally.timeBonus + tally.purityBonus +
                  tally.particleLossBonus + tally.gemBonus;
    return tally;
}

void bookLevelTally(SaveGame& save, const LevelTally& tally) {
    SaveGameProfile* profile = save.currentProfileRecord();
    if (profile == nullptr) {
        VANTREL_LOG(logERROR) << "A level ended with no profile current: its result is not kept";
    } else if (save.currentLevel < 1 || save.currentLevel > kLevelSlots) {
        VANTREL_LOG(logERROR) << "A level ended as level " << save.currentLevel
                              << ", which no profile records: its result is not kept";
    } else {
        // Only completing the reached level advances it: replaying an earlier one leaves the
        // reached level as it is.
        if (save.currentLevel == profile->reachedLevel) {
            profile->reachedLevel = std::min(profile->reachedLevel + 1, kLastReachedLevel);
        }
        // currentLevel is 1-based and checked against 1..kLevelSlots above, so the index stays
        // within 0..kLevelSlots-1.
        LevelRecord& best = profile->levels[save.currentLevel - 1];
        keepBest(best.bestScore, tally.score);
        keepBest(best.timeMedal, tally.timeMedal);
        keepBest(best.purityMedal, tally.purityMedal);
        keepBest(best.particleLossMedal, tally.particleLossMedal);
    }
    // Written on every path, including the two that booked nothing.
    save.write();
}

}  // namespace tav::scenes
