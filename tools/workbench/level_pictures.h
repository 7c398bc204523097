#pragma once

#include <filesystem>
#include <vector>

#include "workbench/level_run.h"

namespace quillmere::workbench {

class HeadlessGame;

// The level and its interface drawn by the game's renderer into the game's window, then read
// back and written as an RGBA PNG of the window's size. Throws WorkbenchError when the file
// cannot be written.
void writeShot(const HeadlessGame& game, LevelRun& run, const std::filesystem::path& png);

// Seconds each frame took while a level played: its step, and its drawing until the renderer
// had finished.
struct FrameTimes {
    std::vector<double> step;
    std::vector<double> draw;
};

// Every frame timed from the placements on, until the level is won or twice its gold time has
// passed.
FrameTimes timeFrames(HeadlessGame& game, const LevelEntry& level,
                      const std::vector<Placement>& placements);

struct TimeSpread {
    double median = 0.0;
    double worst = 0.0;
};

// Median (the mean of the middle two for an even count) and maximum; zeros for no samples.
TimeSpread spreadOf(std::vector<double> samples);

}  // namespace quillmere::workbench
