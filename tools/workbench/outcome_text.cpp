/*
 * Turns a run's outcome and its frame timings into single report lines, each formatted into a
 * fixed 200-character buffer that snprintf cuts short rather than overruns.
 */
#include "workbench/outcome_text.h"

#include <cstdio>

namespace quillmere::workbench {

std::string outcomeText(const RunOutcome& outcome) {
    char line[200];
    if (outcome.won) {
        std::snprintf(line, sizeof line,
                      "won at %.2f s, par %d s, score %d, purity %d%%, particles lost %u, "
                      "gems %u",
                      static_cast<double>(outcome.time), outcome.parTime, outcome.tally.score,
                      outcome.result.purityPercent, outcome.particlesLost, outcome.gemsTaken);
    } else {
        // A lost run's result and tally stay at their defaults, so only time, par, losses and gems
        // are printed.
        std::snprintf(line, sizeof line,
                      "lost: not won by %.2f s, par %d s, particles lost %u, gems %u",
                      static_cast<double>(outcome.time), outcome.parTime, outcome.particlesLost,
                      outcome.gemsTaken);
    }
    return line;
}

std::string frameTimesText(const FrameTimes& times) {
    const TimeSpread step = spreadOf(times.step);
    const TimeSpread draw = spreadOf(times.draw);
    char line[200];
    // The spreads are in seconds; times 1e3 prints milliseconds, 0.0042 s as 4.200 ms.
    std::snprintf(line, sizeof line,
                  "%zu frames, step median %.3f ms worst %.3f ms, draw median %.3f ms worst "
                  "%.3f ms",
                  times.step.size(), step.median * 1e3, step.worst * 1e3, draw.median * 1e3,
                  draw.worst * 1e3);
    return line;
}

}  // namespace quillmere::workbench
