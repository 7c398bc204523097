#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interface/apparatus_placing.h"
#include "workbench/level_map.h"
#include "workbench/particle_paths.h"

namespace quillmere::workbench {

// No item of a layout, for an index of one.
inline constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);

// A layout the search plays, and what it is made of in words.
struct SweepTry {
    std::string name;
    std::vector<Placement> placements;
    // The item a moved try moved.
    std::size_t moved = kNoItem;
};

// How an item carries particles, unturned, in level pixels from the point where it is dropped.
struct Passage {
    // The centre of the pull that draws particles to its input, and how far the pull reaches.
    LevelPoint in;
    float reach = 0.0f;
    // Where they leave: the output farthest from the pull.
    LevelPoint out;
    // It never reports an overlap, so it may be laid across walls.
    bool laysAcross = false;
};

// What a player may place in a level.
struct SweepStock {
    std::map<std::string, int> counts;
    // The types a player can turn.
    std::set<std::string> turnable;
    // The types that take particles in and let them out elsewhere.
    std::map<std::string, Passage> passages;
};

// Where the places of an item are worked out from: the level's walls and goals, and the points
// its particles should reach (the goals, and where the reference brings them that they do not
// come to on their own).
struct SweepGround {
    LevelMap map;
    std::vector<LevelPoint> wanted;
};

// The points of one run's streams that items are placed at.
struct StreamPoints {
    // The busiest, for an item dropped on a stream or beside it.
    std::vector<PathPoint> busiest;
    // Every point on a stream (kStreamShare), for an item laid across a wall, which only fits
    // where a stream runs by one.
    std::vector<PathPoint> every;
};

// A point is on a stream when at least this share of the busiest point's particles passed it.
inline constexpr int kStreamShare = 10;

// The points of the run, `count` of them the busiest.
StreamPoints streamPoints(const ParticlePaths& paths, std::size_t count);

// A turnable item is tried at every step of this many degrees.
inline constexpr float kTurnStep = 45.0f;
// An item laid across a wall is turned in finer steps: its outlet must land in the gap beyond.
inline constexpr float kAcrossTurnStep = 10.0f;
// An item laid across a wall lets its particles out no farther than this from a wanted point,
// or falling no farther beside one below; at each point of a stream only the turns that land
// them nearest are tried.
inline constexpr float kAcrossLanding = 48.0f;
inline constexpr std::size_t kAcrossTurnsPerPoint = 3;

// The turns tried for a type: 0 only, or every kTurnStep degrees from 0.
std::vector<float> turnsOf(const SweepStock& stock, const std::string& type);

// Whether the stock holds every placement of the layout.
bool stockHolds(const SweepStock& stock, const std::vector<Placement>& placements);

// A place for an item, and how it is put there in words: "laid across" a wall, "set beside" a
// stream, or nothing when it is dropped on one.
struct Place {
    Placement placement;
    std::string_view way;
};

// Where a placed item draws particles in and lets them out, turned with it.
LevelPoint pullOf(const Placement& placement, const Passage& passage);
LevelPoint outletOf(const Placement& placement, const Passage& passage);

// The ways of placing an item of a type along a run's streams, each a way of moving a stream:
//
// Laid across a wall, floor or door (an item that lies across walls and turns), its pull on a
// stream and its outlet beyond the wall (inside it too: the wall pushes the particles off): at
// each point of the streams, the busiest first, the kAcrossTurnsPerPoint turns of
// kAcrossTurnStep that land its particles nearest a wanted point, within kAcrossLanding.
std::vector<Place> acrossPlaces(const std::string& type, const SweepStock& stock,
                                const StreamPoints& points, const SweepGround& ground);
// Beside a busiest point (an item that takes particles in and cannot turn), half its pull over
// the stream, on the left and on the right, so that its output lets the stream down to one side.
std::vector<Place> sidewaysPlaces(const std::string& type, const SweepStock& stock,
                                  const StreamPoints& points, const SweepGround& ground);
// Dropped on each busiest point at each of its turns.
std::vector<Place> alongPlaces(const std::string& type, const SweepStock& stock,
                               const StreamPoints& points, const SweepGround& ground);

using PlaceRule = std::vector<Place> (*)(const std::string& type, const SweepStock& stock,
                                         const StreamPoints& points, const SweepGround& ground);
// Every way, the most telling first.
inline constexpr PlaceRule kEveryPlace[] = {acrossPlaces, sidewaysPlaces, alongPlaces};
inline constexpr PlaceRule kAcrossOnly[] = {acrossPlaces};
inline constexpr PlaceRule kBesideAndAlong[] = {sidewaysPlaces, alongPlaces};

// The reference with one item swapped for each other stock type at the same place and turn
// (0 for a type that cannot turn).
std::vector<SweepTry> swapTries(const std::vector<Placement>& reference, const SweepStock& stock);

// The reference with item `out` left out, named for it.
SweepTry leftOutTry(const std::vector<Placement>& reference, std::size_t out);

// The layout with one of its items moved to each of its places by each rule in turn, every
// item by one rule before any by the next; item `held` stays where it is.
std::vector<SweepTry> movedTries(const SweepTry& layout, const SweepStock& stock,
                                 const StreamPoints& points, const SweepGround& ground,
                                 std::span<const PlaceRule> rules, std::size_t held = kNoItem);

// The reference with item `swapped` swapped for each other stock type at each of that type's
// places, rule by rule as above.
std::vector<SweepTry> swapMovedTries(const std::vector<Placement>& reference, std::size_t swapped,
                                     const SweepStock& stock, const StreamPoints& points,
                                     const SweepGround& ground, std::span<const PlaceRule> rules);

// Each stock type alone at each of its places, rule by rule as above, after the layout already
// placed: the empty level's singles, or a second item beside a first one.
std::vector<SweepTry> addedTries(const SweepTry& placed, const SweepStock& stock,
                                 const StreamPoints& points, const SweepGround& ground,
                                 std::span<const PlaceRule> rules);

}  // namespace quillmere::workbench
