// Prints the workbench's `time` for every level of "config/levels.xml": the step and the draw
// time per frame, median and worst, while the level's reference solution plays, in a 1280x720
// window. Needs an X display (xvfb-run); a Release build gives the figures that count.
//
//   xvfb-run -a build/release/bin/level_frame_times

#include <cstdio>

#include "platform/linux/file_system.h"
#include "workbench/headless_game.h"
#include "workbench/level_paths.h"
#include "workbench/level_pictures.h"
#include "workbench/level_run.h"
#include "workbench/outcome_text.h"
#include "workbench/solution_file.h"
#include "workbench/workbench_error.h"

int main() {
    using namespace quillmere::workbench;
    try {
        HeadlessGame game(vantrel::platform::defaultDataFolder(), 1280, 720);
        for (const LevelEntry& entry : listedLevels(game)) {
            const std::string stem = entry.fileName.substr(0, entry.fileName.rfind('.'));
            const Solution solution =
                readSolutionFile(QUILLMERE_SOURCE_DIR "/assets/levels/" + stem + ".solution.xml");
            const FrameTimes times = timeFrames(game, entry, solution.placements);
            std::printf("%s: %s\n", entry.fileName.c_str(), frameTimesText(times).c_str());
            std::fflush(stdout);
        }
    } catch (const WorkbenchError& error) {
        std::fprintf(stderr, "level_frame_times: %s\n", error.what());
        return 1;
    }
    return 0;
}
