#pragma once

#include <functional>
#include <string>
#include <vector>

#include "interface/apparatus_placing.h"
#include "workbench/level_run.h"

namespace quillmere::workbench {

// One run of the robustness table: what was placed and what it must give.
struct CheckRun {
    enum class Expect { winWithinPar, lose, win };

    std::string name;
    std::vector<Placement> placements;
    Expect expect = Expect::win;
};

// The level's table: the solution wins within par; nothing placed is not won; leaving out any
// one placement loses; each placement moved by `kNudge` level pixels left, right, up or down
// still wins.
std::vector<CheckRun> robustnessRuns(const std::vector<Placement>& solution);

inline constexpr float kNudge = 12.0f;

// Whether the outcome is what the run expects.
bool meetsExpectation(const CheckRun& run, const RunOutcome& outcome);

// What a run's expectation reads as in a table.
const char* expectationText(CheckRun::Expect expect);

}  // namespace quillmere::workbench
