#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "interface/apparatus_placing.h"
#include "workbench/level_run.h"
#include "workbench/sweep_tries.h"

namespace quillmere::workbench {

class HeadlessGame;

struct SweepLimits {
    // Seconds of level clock the whole search may play, every try counted; 0 for no bound.
    // Counted in the level's own time, so a bounded search tries the same layouts on any
    // machine.
    double budget = 0.0;
    // The search stops after this many wins; 0 for none.
    std::size_t wins = 0;
    // Points taken from the streams of the empty level and of the reference together.
    std::size_t points = 16;
    // Points taken from the streams a first item makes, for the second item of a pair.
    std::size_t pairPoints = 8;
};

// A layout that wins with fewer items than the reference, or with another item in place of
// one of the reference's.
struct SweepWin {
    SweepTry layout;
    RunOutcome outcome;
};

struct SweepReport {
    std::vector<SweepWin> wins;
    std::size_t tries = 0;
    // Seconds of level clock played.
    double played = 0.0;
    // Every try was played.
    bool complete = false;
};

// Looks for easier wins than the reference, the most telling tries first: each item of the
// reference swapped for every other stock type; each item left out; with two or more items in
// the reference, every stock type alone along the streams of the empty level and of the
// reference; each item left out and each of the others moved along the streams that are left;
// with three or more, every pair, the second item along the streams the first one makes. Each run
// ends when the level is won or after twice its gold time. `found` hears of each win as it comes.
SweepReport sweepLevel(HeadlessGame& game, const LevelEntry& level,
                       const std::vector<Placement>& reference, const SweepLimits& limits,
                       const std::function<void(const SweepWin&)>& found = {});

}  // namespace quillmere::workbench
