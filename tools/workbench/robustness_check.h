#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interface/apparatus_placing.h"
#include "workbench/level_run.h"

namespace quillmere::workbench {

// One run of the robustness table: what was placed, the seed the random generator starts
// from, and what it must give.
struct CheckRun {
    // referenceWin: won in the gold time (a third of par) at kReferencePurity or more.
    enum class Expect { referenceWin, lose, win };

    std::string name;
    std::vector<Placement> placements;
    Expect expect = Expect::win;
    std::uint32_t seed = kRunSeed;
    // Seconds between one placement and the next, as playLevel takes them; 0 for all at once.
    float placeEvery = 0.0f;
};

// The level's table: the solution wins in the gold time and pure enough, from the runs' own seed
// and from each of `kPlayerSeeds`; placed one at a time at `kPlayerPace`, in the solution's
// order, it still wins; nothing placed is not won; leaving out any one placement loses; each
// placement moved by `kNudge` level pixels left, right, up or down still wins.
std::vector<CheckRun> robustnessRuns(const std::vector<Placement>& solution);

inline constexpr float kNudge = 12.0f;
// Seconds a quick player's hand takes to drag an apparatus from the stock and turn it. The world
// runs meanwhile, so the solution's order is the one a player must find.
inline constexpr float kPlayerPace = 6.0f;
inline constexpr std::int32_t kReferencePurity = 95;
// Seeds a player's clock could give, far apart: neighbouring seeds draw nearly the same first
// numbers. A few only: each costs a play of the solution per level in CI.
inline constexpr std::uint32_t kPlayerSeeds[] = {1765694121u, 2890123457u, 314159265u};

// Whether the outcome is what the run expects.
bool meetsExpectation(const CheckRun& run, const RunOutcome& outcome);

// What a run's expectation reads as in a table.
std::string expectationText(CheckRun::Expect expect);

}  // namespace quillmere::workbench
