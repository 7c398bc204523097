#pragma once

#include "workbench/level_run.h"
#include "workbench/sweep_tries.h"

namespace quillmere::workbench {

class HeadlessGame;

// The level's stock, each type tried once in a level of its own: whether it turns, where it
// takes particles in and lets them out, and whether it may lie across a wall.
SweepStock probeStock(HeadlessGame& game, const LevelEntry& level);

}  // namespace quillmere::workbench
