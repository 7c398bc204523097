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
        const float limit = 2.0f * static_cast<float>(run.scene().getParTime());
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

// The singles, each played with its streams traced, then the pairs built on them.
bool playSinglesAndPairs(Search& search, const std::vector<Placement>& reference,
                         const SweepStock& stock, const std::vector<PathPoint>& points,
                         const SweepLimits& limits) {
    const std::vector<SweepTry> singles = addedTries({}, stock, points);
    std::vector<std::vector<PathPoint>> singlePaths;
    for (const SweepTry& single : singles) {
        ParticlePaths paths;
        const std::size_t winsBefore = search.report().wins.size();
        if (!search.play(single, true, &paths)) {
            return false;
        }
        // A single that wins already says all its pairs would.
        const bool won = search.report().wins.size() > winsBefore;
        singlePaths.push_back(won ? std::vector<PathPoint>{} : paths.busiest(limits.pairPoints));
    }
    if (reference.size() < 3) {
        return true;
    }
    for (std::size_t i = 0; i < singles.size(); ++i) {
        if (!search.playAll(addedTries(singles[i].placements, stock, singlePaths[i]))) {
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

    const bool complete =
        search.playAll(swapTries(reference, stock)) &&
        search.playAll(leaveOutTries(reference, stock, points)) &&
        (reference.size() < 2 || playSinglesAndPairs(search, reference, stock, points, limits));
    search.report().complete = complete && !search.stopped();
    return search.report();
}

}  // namespace quillmere::workbench
