#pragma once

#include <string>

#include "workbench/level_pictures.h"
#include "workbench/level_run.h"

namespace quillmere::workbench {

// One line: won or lost and when, the par time, and for a won level the score as the tally
// books it, the purity, the particles lost and the gems taken.
std::string outcomeText(const RunOutcome& outcome);

// One line: the frame count, then the median and worst step and draw times in milliseconds.
std::string frameTimesText(const FrameTimes& times);

}  // namespace quillmere::workbench
