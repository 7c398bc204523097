#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "interface/apparatus_placing.h"
#include "workbench/particle_paths.h"

namespace quillmere::workbench {

// A layout the search plays, and what it is made of in words.
struct SweepTry {
    std::string name;
    std::vector<Placement> placements;
};

// What a player may place in a level.
struct SweepStock {
    std::map<std::string, int> counts;
    // The types a player can turn.
    std::set<std::string> turnable;
};

// A turnable item is tried at every step of this many degrees.
inline constexpr float kTurnStep = 45.0f;

// The turns tried for a type: 0 only, or every kTurnStep degrees from 0.
std::vector<float> turnsOf(const SweepStock& stock, const std::string& type);

// Whether the stock holds every placement of the layout.
bool stockHolds(const SweepStock& stock, const std::vector<Placement>& placements);

// The reference with one item swapped for each other stock type at the same place and turn
// (0 for a type that cannot turn).
std::vector<SweepTry> swapTries(const std::vector<Placement>& reference, const SweepStock& stock);

// The reference with item `out` left out, named for it.
SweepTry leftOutTry(const std::vector<Placement>& reference, std::size_t out);

// That layout with one remaining item moved to each point at each of its turns, the busiest
// points first.
std::vector<SweepTry> movedTries(const SweepTry& leftOut, const SweepStock& stock,
                                 const std::vector<PathPoint>& points);

// Each stock type alone at each point and turn, with the layouts already placed in front: the
// empty level's singles, or a second item beside one that has changed the streams.
std::vector<SweepTry> addedTries(const std::vector<Placement>& placed, const SweepStock& stock,
                                 const std::vector<PathPoint>& points);

}  // namespace quillmere::workbench
