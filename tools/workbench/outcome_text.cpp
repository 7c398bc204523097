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
        std::snprintf(line, sizeof line,
                      "lost: not won by %.2f s, par %d s, particles lost %u, gems %u",
                      static_cast<double>(outcome.time), outcome.parTime, outcome.particlesLost,
                      outcome.gemsTaken);
    }
    return line;
}

}  // namespace quillmere::workbench
