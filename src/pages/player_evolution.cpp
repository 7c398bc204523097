/*
 * Advances the current profile's evolution stage by one, held at kLastEvolutionStage, and writes
 * the save; with no current profile it logs an error and returns -1.
 */
#include "pages/player_evolution.h"

#include <algorithm>

#include "logging/log.h"
#include "profile/save_game.h"

namespace tav::scenes {

std::int32_t advanceEvolution(SaveGame& save) {
    SaveGameProfile* profile = save.currentProfileRecord();
    if (profile == nullptr) {
        VANTREL_LOG(logERROR) << "The evolution page was reached with no profile current";
        return -1;
    }
    profile->evolutionStage = std::min(profile->evolutionStage + 1, kLastEvolutionStage);
    save.write();
    return static_cast<std::int32_t>(profile->evolutionStage);
}

}  // namespace tav::scenes
