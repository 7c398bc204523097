#pragma once

#include <cstdint>

class SaveGame;

namespace tav::scenes {

// Moves the current profile's character on to its next stage and writes the save; the stage
// never passes the last one, which the save would refuse. Returns the stage now held, or -1
// with nothing changed when no profile is current.
std::int32_t advanceEvolution(SaveGame& save);

}  // namespace tav::scenes
