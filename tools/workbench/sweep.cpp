#include "workbench/sweep.h"

#include <algorithm>
#include <optional>

#include "level/level_scene.h"
#include "workbench/headless_game.h"
#include "workbench/sweep_deal.h"
#include "workbench/sweep_stock.h"
#include "workbench/workbench_error.h"

namespace quillmere::workbench {

namespace {

// Particles are looked at every few frames: often enough that a falling one is seen in every
// cell it crosses at the speeds of a level.
constexpr int kFramesPerSample = 2;

// A try of this shard played with its streams traced, for the tries built on it.
struct Traced {
    SweepTry layout;
    StreamPoints points;
};

// The tries the search plays, in their order; each is dealt to a shard.
class Search {
  public:
    Search(HeadlessGame& game, const LevelEntry& level, const SweepLimits& limits,
           const std::function<void(const SweepWin&)>& found)
        : game_(game), level_(level), limits_(limits), found_(found), dealer_(limits.shard) {}

    // Plays the layout, its streams into `paths` when given, and counts its seconds (as
    // replayed when another shard plays it too). None for a layout the player could not make.
    std::optional<RunOutcome> run(const std::vector<Placement>& placements, ParticlePaths* paths,
                                  bool replay) {
        LevelRun run(game_, level_);
        run.frame();
        try {
            run.place(placements);
        } catch (const WorkbenchError&) {
            return std::nullopt;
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
        if (replay) {
            report_.replayed += outcome.time;
        }
        return outcome;
    }

    // Plays a try of this shard; true when it won.
    bool play(const SweepTry& layout, ParticlePaths* paths = nullptr) {
        const std::optional<RunOutcome> outcome = run(layout.placements, paths, false);
        ++report_.tries;
        if (!outcome || !outcome->won) {
            return false;
        }
        report_.wins.push_back({layout, *outcome});
        if (found_) {
            found_(report_.wins.back());
        }
        return true;
    }

    SweepDealer& dealer() { return dealer_; }

    bool stopped() const {
        return (limits_.budget > 0.0 && report_.played >= limits_.budget) ||
               (limits_.wins > 0 && report_.wins.size() >= limits_.wins);
    }

    const SweepLimits& limits() const { return limits_; }
    SweepReport& report() { return report_; }

  private:
    HeadlessGame& game_;
    const LevelEntry& level_;
    const SweepLimits& limits_;
    const std::function<void(const SweepWin&)>& found_;
    SweepReport report_;
    SweepDealer dealer_;
};

void append(std::vector<SweepTry>& tries, const std::vector<SweepTry>& more) {
    tries.insert(tries.end(), more.begin(), more.end());
}

// The tries new to the search, each played by the shard it is dealt to. False once the search
// must stop.
bool playDealt(Search& search, const std::vector<SweepTry>& tries) {
    for (const SweepTry& layout : tries) {
        if (search.stopped()) {
            return false;
        }
        if (search.dealer().fresh(layout.placements) && search.dealer().deal()) {
            search.play(layout);
        }
    }
    return !search.stopped();
}

// As playDealt, each try traced. Those of this shard that did not win and brought particles
// into a cell of `aims` that those of `base` never reached are kept in `traced`, for the tries
// built on them, which go with them: what is built on a win wins too, what is built on a try
// that changed nothing is built on its base already, and one that took the particles nowhere
// the reference takes them is no step towards a win.
bool traceDealt(Search& search, const std::vector<SweepTry>& tries, const ParticlePaths& aims,
                const ParticlePaths& base, std::vector<Traced>& traced) {
    for (const SweepTry& layout : tries) {
        if (search.stopped()) {
            return false;
        }
        if (!search.dealer().fresh(layout.placements) || !search.dealer().deal()) {
            continue;
        }
        ParticlePaths paths;
        if (!search.play(layout, &paths) && paths.reaches(aims, base)) {
            traced.push_back({layout, streamPoints(paths, search.limits().pairPoints)});
        }
    }
    return !search.stopped();
}

// A left-out layout: dealt like any try, but played by every shard, since the tries built on its
// streams are dealt in turn too. Its paths, none when it won or the player could not make it.
std::optional<ParticlePaths> traceRoot(Search& search, const SweepTry& layout) {
    if (!search.dealer().fresh(layout.placements)) {
        return std::nullopt;
    }
    ParticlePaths paths;
    if (search.dealer().deal()) {
        if (search.play(layout, &paths)) {
            return std::nullopt;
        }
    } else if (const std::optional<RunOutcome> outcome =
                   search.run(layout.placements, &paths, true);
               !outcome || outcome->won) {
        return std::nullopt;
    }
    return paths;
}

using BuildOn = std::vector<SweepTry> (*)(const Traced&, const SweepStock&, const SweepGround&);

// On each traced try of this shard, the tries `build` makes along its streams, each new among
// the tries built on it.
bool playBuiltOn(Search& search, const std::vector<Traced>& traced, const SweepStock& stock,
                 const SweepGround& ground, BuildOn build) {
    for (const Traced& parent : traced) {
        SweepDealer::Siblings siblings;
        for (const SweepTry& layout : build(parent, stock, ground)) {
            if (search.stopped()) {
                return false;
            }
            if (search.dealer().fresh(layout.placements, &siblings)) {
                search.play(layout);
            }
        }
    }
    return !search.stopped();
}

std::vector<SweepTry> pairsOn(const Traced& single, const SweepStock& stock,
                              const SweepGround& ground) {
    return addedTries(single.layout, stock, single.points, ground, kEveryPlace);
}

// The item moved first stays where it is.
std::vector<SweepTry> secondMovesOn(const Traced& moved, const SweepStock& stock,
                                    const SweepGround& ground) {
    return movedTries(moved.layout, stock, moved.points, ground, kEveryPlace, moved.layout.moved);
}

// The level's walls and goals, and where the reference brings particles that do not come there
// on their own.
SweepGround groundOf(HeadlessGame& game, const LevelEntry& level, const ParticlePaths& aims,
                     std::size_t points) {
    SweepGround ground;
    {
        LevelRun run(game, level);
        run.frame();
        ground.map = mapLevel(run.scene());
    }
    ground.wanted = ground.map.goals;
    for (const PathPoint& point : aims.busiest(points)) {
        ground.wanted.push_back({point.x, point.y});
    }
    return ground;
}

}  // namespace

SweepReport sweepLevel(HeadlessGame& game, const LevelEntry& level,
                       const std::vector<Placement>& reference, const SweepLimits& limits,
                       const std::function<void(const SweepWin&)>& found) {
    const SweepStock stock = probeStock(game, level);
    Search search(game, level, limits, found);
    // Every shard plays the two runs the search starts from; the first one counts them.
    const bool replay = limits.shard.index != 0;
    ParticlePaths empty;
    ParticlePaths solved;
    search.run({}, &empty, replay);
    search.run(reference, &solved, replay);
    ParticlePaths both = empty;
    both.merge(solved);
    const StreamPoints points = streamPoints(both, limits.points);
    const ParticlePaths aims = solved.beyond(empty);
    const SweepGround ground = groundOf(game, level, aims, limits.points);

    // A pipe laid across a wall is the shortcut a player finds first: alone, in the place of an
    // item left out, or of an item swapped for it.
    std::vector<SweepTry> leftOut;
    std::vector<SweepTry> across;
    for (std::size_t out = 0; out < reference.size(); ++out) {
        leftOut.push_back(leftOutTry(reference, out));
        append(across, movedTries(leftOut.back(), stock, points, ground, kAcrossOnly));
    }
    for (std::size_t swapped = 0; swapped < reference.size(); ++swapped) {
        append(across, swapMovedTries(reference, swapped, stock, points, ground, kAcrossOnly));
    }
    // Wins with one item alone tell only when the reference needs more.
    const auto singles = [&](std::span<const PlaceRule> rules) {
        return reference.size() < 2 ? std::vector<SweepTry>{}
                                    : addedTries({}, stock, points, ground, rules);
    };
    std::vector<Traced> tracedSingles;
    std::vector<Traced> tracedMoves;
    // Then the fewer items a win needs the more it tells, and the streams an item changes are
    // where the next one matters.
    bool complete = traceDealt(search, singles(kAcrossOnly), aims, empty, tracedSingles) &&
                    playDealt(search, across) && playDealt(search, swapTries(reference, stock));
    std::vector<std::optional<ParticlePaths>> leftOutPaths;
    for (std::size_t out = 0; complete && out < leftOut.size(); ++out) {
        leftOutPaths.push_back(traceRoot(search, leftOut[out]));
        complete = !search.stopped();
    }
    for (std::size_t out = 0; complete && out < leftOut.size(); ++out) {
        if (leftOutPaths[out]) {
            const StreamPoints left = streamPoints(*leftOutPaths[out], limits.points);
            complete =
                traceDealt(search, movedTries(leftOut[out], stock, left, ground, kEveryPlace), aims,
                           *leftOutPaths[out], tracedMoves);
        }
    }
    complete = complete && traceDealt(search, singles(kBesideAndAlong), aims, empty, tracedSingles);
    for (std::size_t out = 0; complete && out < leftOut.size(); ++out) {
        if (leftOutPaths[out]) {
            const StreamPoints left = streamPoints(*leftOutPaths[out], limits.points);
            complete =
                playDealt(search, swapMovedTries(reference, out, stock, left, ground, kEveryPlace));
        }
    }
    complete = complete && playBuiltOn(search, tracedMoves, stock, ground, secondMovesOn) &&
               (reference.size() < 3 || playBuiltOn(search, tracedSingles, stock, ground, pairsOn));
    search.report().complete = complete && !search.stopped();
    return search.report();
}

}  // namespace quillmere::workbench
