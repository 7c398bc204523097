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
};

// The level's table: the solution wins in the gold time and pure enough, from the runs' own seed
// and from each of `kPlayerSeeds`; nothing placed is not won; leaving out any one placement loses;
// each placement moved by `kNudge` level pixels left, right, up or down still wins.
std::vector<CheckRun> robustnessRuns(const std::vector<Placement>& solution);

inline constexpr float kNudge = 12.0f;
inline constexpr std::int32_t kReferencePurity = 95;
// Seeds a player's clock could give, far apart: neighbouring seeds draw nearly the same first
// numbers. A few only: each costs a play of the solution per level in CI.
inline constexpr std::uint32_t kPlayerSeeds[] = {1765694121u, 2890123457u, 314159265u};

// Whether the outcome is what the run expects.
bool meetsExpectation(const CheckRun& run, const RunOutcome& outcome);

// What a run's expectation reads as in a table.
std::string expectationText(CheckRun::Expect expect);

}  // namespace quillmere::workbench
