#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "interface/apparatus_placing.h"
#include "workbench/level_run.h"
#include "workbench/sweep_tries.h"

namespace quillmere::workbench {

class HeadlessGame;

// One of `count` processes that share a search: each plays every count-th try from `index`
// (and what is built on a try goes with it), so that together they play the whole search once.
struct SweepShard {
    std::size_t index = 0;
    std::size_t count = 1;
};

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
    SweepShard shard;
};

// A layout that wins with fewer items than the reference, or with another item in place of
// one of the reference's.
struct SweepWin {
    SweepTry layout;
    RunOutcome outcome;
};

struct SweepReport {
    std::vector<SweepWin> wins;
    // The tries this shard played.
    std::size_t tries = 0;
    // Seconds of level clock played, and of that the runs that another shard plays too: the
    // streams of tries that are not this shard's, which its own tries are built on.
    double played = 0.0;
    double replayed = 0.0;
    // Every try was played.
    bool complete = false;
};

// Looks for easier wins than the reference, the most telling tries first (the ways of placing an
// item are those of sweep_tries.h):
// - a pipe laid across a wall: alone (with two or more items in the reference), in the place of
//   an item left out, and in the place of an item swapped for it, along the streams of the empty
//   level and of the reference;
// - each item swapped for every other stock type in place;
// - each item left out, then each of the others moved in every way along the streams left;
// - every stock type alone beside and along the streams of the empty level and the reference;
// - each item swapped for every other stock type moved in every way along the streams left
//   without it;
// - on each single and each move above that brought particles where the reference brings them
//   and the layout it changed did not: a second move of another item along the streams it made,
//   and with three or more items in the reference a second item added there.
// Each run ends when the level is won or after twice its gold time. A layout already played is
// not played again, save one that only the last step makes, built on two different tries: it is
// played on each. `found` hears of each win as it comes.
SweepReport sweepLevel(HeadlessGame& game, const LevelEntry& level,
                       const std::vector<Placement>& reference, const SweepLimits& limits,
                       const std::function<void(const SweepWin&)>& found = {});

}  // namespace quillmere::workbench
