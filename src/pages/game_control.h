#pragma once

#include "level/level_builder.h"

namespace tav::scenes {

// What the pages ask of the running game, which sits above them in the state tree: the loading
// page hands it the level it built, the pause menu resumes or restarts the level.
class GameControl {
  public:
    // From the loading job: the level, the player's stock and the interface's images, in place
    // of a level still held.
    virtual void setLevel(LevelBuilder::Level level) = 0;
    // The paused level's interface takes up its clock again.
    virtual void resumeInterface() = 0;
    // The level plays again from the start.
    virtual void restartLevel() = 0;

  protected:
    ~GameControl() = default;
};

}  // namespace tav::scenes
