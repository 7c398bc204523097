/*
 * Lists the runs that test a level's solution and judges each run's outcome against what that run
 * expects. The runs are the solution itself under the default seed and each player seed, the
 * solution placed at a player's pace, an empty board, the solution with each placement left out,
 * and the solution with each placement nudged four ways. The expectation and its table text are
 * decided by the same three cases.
 */
#include "workbench/robustness_check.h"

#include <cstddef>

namespace quillmere::workbench {

std::vector<CheckRun> robustnessRuns(const std::vector<Placement>& solution) {
    std::vector<CheckRun> runs;
    runs.push_back({"solution", solution, CheckRun::Expect::referenceWin});
    for (const std::uint32_t seed : kPlayerSeeds) {
        runs.push_back({"solution, seed " + std::to_string(seed), solution,
                        CheckRun::Expect::referenceWin, seed});
    }
    // With nothing placed the paced run would play just like the plain one, so it is left out.
    if (!solution.empty()) {
        const std::string pace = std::to_string(static_cast<int>(kPlayerPace));
        runs.push_back({"solution, one every " + pace + " s", solution, CheckRun::Expect::win,
                        kRunSeed, kPlayerPace});
    }
    // For a one-placement solution the single leave-out run below also places nothing, so it
    // repeats this one.
    runs.push_back({"nothing placed", {}, CheckRun::Expect::lose});
    for (std::size_t i = 0; i < solution.size(); ++i) {
        std::vector<Placement> without = solution;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        // Numbers count from 1: leaving out the second placement of a "lens" reads "without 2
        // lens".
        runs.push_back({"without " + std::to_string(i + 1) + " " + solution[i].type,
                        std::move(without), CheckRun::Expect::lose});
    }
    struct Nudge {
        const char* direction;
        float dx;
        float dy;
    };
    // Level pixels, y down.
    static constexpr Nudge kNudges[] = {{"left", -kNudge, 0.0f},
                                        {"right", kNudge, 0.0f},
                                        {"up", 0.0f, -kNudge},
                                        {"down", 0.0f, kNudge}};
    for (std::size_t i = 0; i < solution.size(); ++i) {
        for (const Nudge& nudge : kNudges) {
            std::vector<Placement> moved = solution;
            moved[i].x += nudge.dx;
            moved[i].y += nudge.dy;
            // For "left" the placement's x goes from 100 to 88; nudged runs need only a win, not
            // the gold time or the purity.
            runs.push_back({std::to_string(i + 1) + " " + solution[i].type + " " + nudge.direction,
                            std::move(moved), CheckRun::Expect::win});
        }
    }
    return runs;
}

bool meetsExpectation(const CheckRun& run, const RunOutcome& outcome) {
    switch (run.expect) {
        case CheckRun::Expect::referenceWin:
            // Only the reference runs ask for purity, at kReferencePurity percent or more.
            return outcome.wonInGoldTime() && outcome.result.purityPercent >= kReferencePurity;
        case CheckRun::Expect::lose:
            return !outcome.won;
        case CheckRun::Expect::win:
            return outcome.won;
    }
    // Reached only by a value outside the three named cases, since the switch returns for each of
    // them.
    return false;
}

std::string expectationText(CheckRun::Expect expect) {
    switch (expect) {
        case CheckRun::Expect::referenceWin:
            return "gold time, " + std::to_string(kReferencePurity) + "% pure";
        case CheckRun::Expect::lose:
            return "not won";
        case CheckRun::Expect::win:
            return "won";
    }
    return "";
}

}  // namespace quillmere::workbench
