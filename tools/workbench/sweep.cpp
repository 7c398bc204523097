#include "workbench/sweep.h"

#include "level/level_scene.h"
#include "workbench/headless_game.h"
#include "workbench/workbench_error.h"

namespace quillmere::workbench {

namespace {

// Particles are looked at every few frames: often enough that a falling one is seen in every
// cell it crosses at the speeds of a level.
constexpr int kFramesPerSample = 2;

SweepStock stockOf(HeadlessGame& game, const LevelEntry& level) {
    SweepStock stock;
    {
        const LevelRun run(game, level);
        for (const std::string& type : run.stock()) {
            ++stock.counts[type];
        }
    }
    for (const auto& [type, count] : stock.counts) {
        LevelRun probe(game, level);
        probe.frame();
        try {
            probe.place({{type, 0.0f, 0.0f, kTurnStep}});
            stock.turnable.insert(type);
        } catch (const WorkbenchError&) {
            // Refused: the type cannot be turned.
        }
    }
    return stock;
}

class Search {
  public:
    Search(HeadlessGame& game, const LevelEntry& level, const SweepLimits& limits,
           const std::function<void(const SweepWin&)>& found)
        : game_(game), level_(level), limits_(limits), found_(found) {}

    // Plays the layout; its streams go into `paths` when given. False once the search must stop.
    bool play(const SweepTry& layout, bool isTry, ParticlePaths* paths = nullptr) {
        if (stopped()) {
            return false;
        }
        LevelRun run(game_, level_);
        run.frame();
        try {
            run.place(layout.placements);
        } catch (const WorkbenchError&) {
            // A layout the player could not make; nothing to learn from it.
            return true;
        }
        const float limit = run.limitSeconds();
        for (int frame = 0; !run.won() && run.scene().getClock() < limit; ++frame) {
            run.frame();
            if (paths != nullptr && frame % kFramesPerSample == 0) {
                paths->sample(run.scene());
            }
        }
        const RunOutcome outcome = run.outcome();
        report_.played += outcome.time;
        if (isTry) {
            ++report_.tries;
            if (outcome.won) {
                report_.wins.push_back({layout, outcome});
                if (found_) {
                    found_(report_.wins.back());
                }
            }
        }
        return !stopped();
    }

    bool playAll(const std::vector<SweepTry>& tries) {
        for (const SweepTry& layout : tries) {
            if (!play(layout, true)) {
                return false;
            }
        }
        return true;
    }

    bool stopped() const {
        return (limits_.budget > 0.0 && report_.played >= limits_.budget) ||
               (limits_.wins > 0 && report_.wins.size() >= limits_.wins);
    }

    SweepReport& report() { return report_; }

  private:
    HeadlessGame& game_;
    const LevelEntry& level_;
    const SweepLimits& limits_;
    const std::function<void(const SweepWin&)>& found_;
    SweepReport report_;
};

using BuildOn = std::vector<SweepTry> (*)(const SweepTry&, const SweepStock&,
                                          const std::vector<PathPoint>&);

std::vector<SweepTry> addedTo(const SweepTry& placed, const SweepStock& stock,
                              const std::vector<PathPoint>& points) {
    return addedTries(placed.placements, stock, points);
}

// The busiest points of the streams of each layout played in turn, none for a layout that
// wins: everything built on it would win too.
using Streams = std::vector<std::vector<PathPoint>>;

bool playTraced(Search& search, const std::vector<SweepTry>& layouts, std::size_t points,
                Streams& streams) {
    for (const SweepTry& layout : layouts) {
        ParticlePaths paths;
        const std::size_t winsBefore = search.report().wins.size();
        if (!search.play(layout, true, &paths)) {
            return false;
        }
        const bool won = search.report().wins.size() > winsBefore;
        streams.push_back(won ? std::vector<PathPoint>{} : paths.busiest(points));
    }
    return true;
}

// The tries `buildOn` makes on each layout along its streams.
bool playBuiltOn(Search& search, const std::vector<SweepTry>& layouts, const Streams& streams,
                 const SweepStock& stock, BuildOn buildOn) {
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (!search.playAll(buildOn(layouts[i], stock, streams[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

SweepReport sweepLevel(HeadlessGame& game, const LevelEntry& level,
                       const std::vector<Placement>& reference, const SweepLimits& limits,
                       const std::function<void(const SweepWin&)>& found) {
    const SweepStock stock = stockOf(game, level);
    Search search(game, level, limits, found);
    ParticlePaths streams;
    search.play({"nothing placed", {}}, false, &streams);
    search.play({"reference", reference}, false, &streams);
    const std::vector<PathPoint> points = streams.busiest(limits.points);

    std::vector<SweepTry> leftOut;
    for (std::size_t out = 0; out < reference.size(); ++out) {
        leftOut.push_back(leftOutTry(reference, out));
    }
    const std::vector<SweepTry> singles =
        reference.size() < 2 ? std::vector<SweepTry>{} : addedTries({}, stock, points);
    // The fewer items a win needs the more it tells, and the streams an item changes are where
    // the next item matters.
    Streams leftOutStreams;
    Streams singleStreams;
    const bool complete =
        search.playAll(swapTries(reference, stock)) &&
        playTraced(search, leftOut, limits.points, leftOutStreams) &&
        playTraced(search, singles, limits.pairPoints, singleStreams) &&
        playBuiltOn(search, leftOut, leftOutStreams, stock, movedTries) &&
        (reference.size() < 3 || playBuiltOn(search, singles, singleStreams, stock, addedTo));
    search.report().complete = complete && !search.stopped();
    return search.report();
}

}  // namespace quillmere::workbench
