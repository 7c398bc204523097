// The level designer's workbench: plays a level with its reference solution through the game's
// own code, one frame of 1/60 s after another, in a hidden window (run it under xvfb-run).
//
//   quillmere_workbench solve <level.xml> [--pace <s>]    won or lost, when, and the tally
//   quillmere_workbench check <level.xml>                 the robustness table; 1 when a rule fails
//   quillmere_workbench shot  <level.xml> <out.png> [--at <s>] [--size <w>x<h>] [--placed]
//   quillmere_workbench time  <level.xml>                 step and draw time per frame
//   quillmere_workbench sweep <level.xml> [--budget <s>] [--shard <i>/<n> | --shards <n>]
//                                                        easier wins; 1 when one is found
//
// Every verb takes --solution <file>; the default is the source's "*.solution.xml". The level
// played is the one the build made from the source, in the data folder beside the program.
// Every run starts the random generator from the same seed; solve and shot take --seed <n> to
// play as a player whose clock gave another (as check does for the reference).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/file_system.h"
#include "platform/linux/standard_descriptors.h"
#include "workbench/headless_game.h"
#include "workbench/level_paths.h"
#include "workbench/level_pictures.h"
#include "workbench/level_run.h"
#include "workbench/outcome_text.h"
#include "workbench/robustness_check.h"
#include "workbench/solution_file.h"
#include "workbench/sweep.h"
#include "workbench/sweep_shards.h"
#include "workbench/workbench_error.h"

namespace {

using namespace quillmere::workbench;

constexpr const char* kUsage =
    "usage: quillmere_workbench solve <level.xml> [--seed <n>] [--pace <seconds>]\n"
    "                                [--solution <file>]\n"
    "       quillmere_workbench check <level.xml> [--solution <file>]\n"
    "       quillmere_workbench shot <level.xml> <out.png> [--at <seconds>] [--size <w>x<h>]\n"
    "                                [--placed] [--seed <n>] [--solution <file>]\n"
    "       quillmere_workbench time <level.xml> [--solution <file>]\n"
    "       quillmere_workbench sweep <level.xml> [--budget <seconds>]\n"
    "                                [--shard <i>/<n> | --shards <n>] [--solution <file>]\n";

// A window no larger than the biggest screen the game is drawn for, twice over.
constexpr int kLargestSide = 5120;

struct Options {
    std::string verb;
    LevelPaths level;
    std::string shotFile;
    float at = 0.0f;
    int width = 1280;
    int height = 720;
    bool placed = false;
    // Seconds of level clock the sweep may play; 0 for the whole search.
    float budget = 0.0f;
    // The share of the sweep this process plays, or how many processes it starts to share it.
    SweepShard shard;
    std::size_t shards = 1;
    std::uint32_t seed = kRunSeed;
    // Seconds between one placement and the next, as a player's hand brings them; 0 for all
    // at once.
    float pace = 0.0f;
};

std::optional<float> parseSeconds(const char* text) {
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 0.0f) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint32_t> parseSeed(std::string_view text) {
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return seed;
}

// A count of processes: enough to share a search on a large machine, never a fork bomb.
constexpr std::size_t kMostShards = 64;

std::optional<std::size_t> parseCount(std::string_view text) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1 ||
        count > kMostShards) {
        return std::nullopt;
    }
    return count;
}

// "i/n", i counted from 1.
std::optional<SweepShard> parseShard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::size_t> index = parseCount(text.substr(0, slash));
    const std::optional<std::size_t> count = parseCount(text.substr(slash + 1));
    if (!index || !count || *index > *count) {
        return std::nullopt;
    }
    return SweepShard{*index - 1, *count};
}

bool parseSize(std::string_view text, Options& options) {
    int width = 0;
    int height = 0;
    char rest = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width < 16 ||
        height < 16 || width > kLargestSide || height > kLargestSide) {
        return false;
    }
    options.width = width;
    options.height = height;
    return true;
}

std::optional<Options> parseOptions(std::span<char*> args) {
    if (args.size() < 3) {
        return std::nullopt;
    }
    Options options;
    options.verb = args[1];
    options.level = levelPaths(args[2]);
    const bool shot = options.verb == "shot";
    const bool sweep = options.verb == "sweep";
    if (!shot && !sweep && options.verb != "solve" && options.verb != "check" &&
        options.verb != "time") {
        return std::nullopt;
    }
    std::size_t i = 3;
    if (shot) {
        if (args.size() < 4) {
            return std::nullopt;
        }
        options.shotFile = args[i++];
    }
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--solution" && hasValue) {
            options.level.solution = args[++i];
        } else if (sweep && arg == "--budget" && hasValue) {
            const std::optional<float> budget = parseSeconds(args[++i]);
            if (!budget) {
                return std::nullopt;
            }
            options.budget = *budget;
        } else if (sweep && arg == "--shard" && hasValue && options.shards == 1) {
            const std::optional<SweepShard> shard = parseShard(args[++i]);
            if (!shard) {
                return std::nullopt;
            }
            options.shard = *shard;
        } else if (sweep && arg == "--shards" && hasValue && options.shard.count == 1) {
            const std::optional<std::size_t> shards = parseCount(args[++i]);
            if (!shards) {
                return std::nullopt;
            }
            options.shards = *shards;
        } else if (shot && arg == "--at" && hasValue) {
            const std::optional<float> at = parseSeconds(args[++i]);
            if (!at) {
                return std::nullopt;
            }
            options.at = *at;
        } else if (shot && arg == "--size" && hasValue) {
            if (!parseSize(args[++i], options)) {
                return std::nullopt;
            }
        } else if (shot && arg == "--placed") {
            options.placed = true;
        } else if ((shot || options.verb == "solve") && arg == "--seed" && hasValue) {
            const std::optional<std::uint32_t> seed = parseSeed(args[++i]);
            if (!seed) {
                return std::nullopt;
            }
            options.seed = *seed;
        } else if (options.verb == "solve" && arg == "--pace" && hasValue) {
            const std::optional<float> pace = parseSeconds(args[++i]);
            if (!pace) {
                return std::nullopt;
            }
            options.pace = *pace;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

int solve(HeadlessGame& game, const LevelEntry& entry, const Solution& solution,
          const Options& options) {
    const RunOutcome outcome =
        playLevel(game, entry, solution.placements, options.seed, options.pace);
    std::printf("%s: %s\n", entry.fileName.c_str(), outcomeText(outcome).c_str());
    return 0;
}

int check(HeadlessGame& game, const LevelEntry& entry, const Solution& solution) {
    int failures = 0;
    for (const CheckRun& run : robustnessRuns(solution.placements)) {
        const RunOutcome outcome = playLevel(game, entry, run.placements, run.seed, run.placeEvery);
        const bool passed = meetsExpectation(run, outcome);
        failures += passed ? 0 : 1;
        std::printf("%-4s %-36s expects %-16s %s\n", passed ? "ok" : "FAIL", run.name.c_str(),
                    expectationText(run.expect).c_str(), outcomeText(outcome).c_str());
        std::fflush(stdout);
    }
    std::printf("%s: %d rule%s failed\n", entry.fileName.c_str(), failures,
                failures == 1 ? "" : "s");
    return failures == 0 ? 0 : 1;
}

int sweep(HeadlessGame& game, const LevelEntry& entry, const Solution& solution,
          const Options& options) {
    SweepLimits limits;
    limits.budget = options.budget;
    limits.shard = options.shard;
    const SweepReport report =
        sweepLevel(game, entry, solution.placements, limits, [&](const SweepWin& win) {
            std::printf("<!-- %s: %s -->\n%s", win.layout.name.c_str(),
                        outcomeText(win.outcome).c_str(),
                        solutionText({solution.level, win.layout.placements}).c_str());
            std::fflush(stdout);
        });
    std::printf("%s\n", tallyLine(tallyOf(entry.fileName, report), options.shard).c_str());
    return report.wins.empty() ? 0 : 1;
}

int shot(HeadlessGame& game, const LevelEntry& entry, const Solution& solution,
         const Options& options) {
    LevelRun run(game, entry, options.seed);
    run.frame();
    if (options.placed) {
        run.place(solution.placements);
    }
    while (!run.won() && run.scene().getClock() < options.at) {
        run.frame();
    }
    writeShot(game, run, options.shotFile);
    std::printf("%s: %s at %.2f s, %dx%d\n", entry.fileName.c_str(), options.shotFile.c_str(),
                static_cast<double>(run.scene().getClock()), options.width, options.height);
    return 0;
}

int printFrameTimes(HeadlessGame& game, const LevelEntry& entry, const Solution& solution) {
    const FrameTimes times = timeFrames(game, entry, solution.placements);
    std::printf("%s: %s\n", entry.fileName.c_str(), frameTimesText(times).c_str());
    return 0;
}

int runVerb(const Options& options) {
    const std::string dataFolder = vantrel::platform::defaultDataFolder();
    requireBuiltLevel(options.level, dataFolder);
    const Solution solution = readSolutionFile(options.level.solution);
    if (options.shards > 1) {
        // Each shard a process with a game of its own, started before this one opens any.
        return sweepInShards(options.shards, [&](const SweepShard& shard) {
            Options own = options;
            own.shards = 1;
            own.shard = shard;
            return runVerb(own);
        });
    }
    HeadlessGame game(dataFolder, options.width, options.height);
    const LevelEntry entry = findLevelEntry(game, options.level.fileName);
    if (options.verb == "solve") {
        return solve(game, entry, solution, options);
    }
    if (options.verb == "check") {
        return check(game, entry, solution);
    }
    if (options.verb == "sweep") {
        return sweep(game, entry, solution, options);
    }
    if (options.verb == "shot") {
        return shot(game, entry, solution, options);
    }
    return printFrameTimes(game, entry, solution);
}

}  // namespace

int main(int argc, char** argv) {
    vantrel::platform::openClosedStandardDescriptors();
    try {
        const std::optional<Options> options = parseOptions(std::span(argv, argc));
        if (!options) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return runVerb(*options);
    } catch (const WorkbenchError& error) {
        std::fprintf(stderr, "quillmere_workbench: %s\n", error.what());
        return 2;
    }
}
