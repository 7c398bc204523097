/*
 * Builds the layouts a sweep plays, as SweepTry values whose names say in words what was changed.
 * Three place rules each map one type to candidate Places on a run's stream points: laid across a
 * wall, set beside a stream, or dropped on it. The try builders run such rules over a layout or a
 * reference, replacing or appending one Placement per Place, and, wherever types change or items
 * are added, keep only layouts that stockHolds accepts. Passage offsets are unturned and relative
 * to the drop point, so pullOf, outletOf and the rules turn them by the placement's angle before
 * adding them.
 */
#include "workbench/sweep_tries.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <limits>
#include <numbers>

namespace quillmere::workbench {

namespace {

std::string placeText(const Place& place) {
    // "%.0f" prints whole numbers: a place beside a stream at (120, 40) turned 45 reads "<type>
    // set beside at (120, 40) turned 45".
    char text[96];
    std::snprintf(text, sizeof text, " at (%.0f, %.0f) turned %.0f", place.placement.x,
                  place.placement.y, place.placement.angle);
    return place.placement.type + (place.way.empty() ? "" : " " + std::string(place.way)) + text;
}

// What a try built on a layout is made of: the layout's words, then the new place.
std::string builtText(const std::string& layout, const Place& place) {
    // An empty layout name gives the place's words alone; otherwise they follow after a comma.
    return (layout.empty() ? "" : layout + ", ") + placeText(place);
}

// The offset turned clockwise on screen (y down) by the degrees.
LevelPoint turned(LevelPoint offset, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The standard rotation; with y pointing down, (10, 0) turned 90 degrees gives (0, 10),
    // straight down the screen.
    return {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

float distance(LevelPoint a, LevelPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// How near the particles let out at the outlet come to a wanted point: they fall, so a point
// below counts by how far it lies beside their fall.
float landing(const std::vector<LevelPoint>& wanted, LevelPoint outlet) {
    // With no wanted points the result stays infinite, which no landing limit accepts.
    float best = std::numeric_limits<float>::infinity();
    for (const LevelPoint& point : wanted) {
        // For an outlet at (100, 50), a wanted point at (130, 200) lies below and counts 30; one
        // at (130, 20) lies above and counts about 42.4.
        best = std::min(
            best, point.y >= outlet.y ? std::abs(point.x - outlet.x) : distance(point, outlet));
    }
    return best;
}

// Whole pixels and degrees, as a designer writes a solution file.
Placement placementAt(const std::string& type, LevelPoint point, float angle) {
    // Only x and y are rounded; the angle is kept as given.
    return {type, std::round(point.x), std::round(point.y), angle};
}

// An item that reports overlaps is a ghost inside a wall, and does nothing there.
bool fits(const SweepStock& stock, const SweepGround& ground, const Placement& placement) {
    const auto passage = stock.passages.find(placement.type);
    // An item that may lie across walls fits anywhere; any other fits only where its drop point is
    // not blocked by an obstacle.
    return (passage != stock.passages.end() && passage->second.laysAcross) ||
           !blocked(ground.map.obstacles, {placement.x, placement.y});
}

// An item laid across a wall, and how near its particles land to a wanted point.
struct Landing {
    Placement placement;
    float distance;
};

}  // namespace

StreamPoints streamPoints(const ParticlePaths& paths, std::size_t count) {
    StreamPoints points;
    // All points are asked for: the first `count` become the busiest, while every point is checked
    // against the first one kept.
    for (const PathPoint& point : paths.busiest(std::numeric_limits<std::size_t>::max())) {
        if (points.busiest.size() < count) {
            points.busiest.push_back(point);
        }
        // Splashes that went astray are no stream to lay anything across.
        if (point.visits * kStreamShare >= points.busiest.front().visits) {
            points.every.push_back(point);
        }
    }
    return points;
}

std::vector<float> turnsOf(const SweepStock& stock, const std::string& type) {
    if (!stock.turnable.contains(type)) {
        return {0.0f};
    }
    std::vector<float> turns;
    // A turnable type gets eight turns: 0, 45, and so on to 315.
    for (float turn = 0.0f; turn < 360.0f; turn += kTurnStep) {
        turns.push_back(turn);
    }
    return turns;
}

bool stockHolds(const SweepStock& stock, const std::vector<Placement>& placements) {
    std::map<std::string, int> used;
    for (const Placement& placement : placements) {
        const auto held = stock.counts.find(placement.type);
        // A type the stock does not list fails at once; counts a:1 and a layout with two a items
        // fail at the second.
        if (held == stock.counts.end() || ++used[placement.type] > held->second) {
            return false;
        }
    }
    return true;
}

std::vector<SweepTry> swapTries(const std::vector<Placement>& reference, const SweepStock& stock) {
    std::vector<SweepTry> tries;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        for (const auto& [type, count] : stock.counts) {
            if (type == reference[i].type) {
                continue;
            }
            // Only item i changes type; its turn is kept when the new type can turn, and the name
            // counts items from 1.
            std::vector<Placement> swapped = reference;
            swapped[i].type = type;
            if (!stock.turnable.contains(type)) {
                swapped[i].angle = 0.0f;
            }
            if (stockHolds(stock, swapped)) {
                tries.push_back(
                    {std::to_string(i + 1) + " " + reference[i].type + " swapped for " + type,
                     std::move(swapped)});
            }
        }
    }
    return tries;
}

SweepTry leftOutTry(const std::vector<Placement>& reference, std::size_t out) {
    std::vector<Placement> rest = reference;
    // `out` must index an item of the reference.
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(out));
    return {"without " + std::to_string(out + 1) + " " + reference[out].type, std::move(rest)};
}

LevelPoint pullOf(const Placement& placement, const Passage& passage) {
    // The unturned offset is turned with the item, then added to its drop point; outletOf does the
    // same with the outlet.
    const LevelPoint pull = turned(passage.in, placement.angle);
    return {placement.x + pull.x, placement.y + pull.y};
}

LevelPoint outletOf(const Placement& placement, const Passage& passage) {
    const LevelPoint out = turned(passage.out, placement.angle);
    return {placement.x + out.x, placement.y + out.y};
}

std::vector<Place> acrossPlaces(const std::string& type, const SweepStock& stock,
                                const StreamPoints& points, const SweepGround& ground) {
    const auto found = stock.passages.find(type);
    if (found == stock.passages.end() || !found->second.laysAcross ||
        !stock.turnable.contains(type)) {
        return {};
    }
    const Passage& passage = found->second;
    std::vector<Place> places;
    for (const PathPoint& point : points.every) {
        const LevelPoint stream{point.x, point.y};
        std::vector<Landing> here;
        for (float turn = 0.0f; turn < 360.0f; turn += kAcrossTurnStep) {
            // The drop point is chosen so that the turned pull sits on the stream point: with `in`
            // at (0, -20) and no turn, it lies 20 pixels below the point.
            const LevelPoint pull = turned(passage.in, turn);
            const Placement placement =
                placementAt(type, {stream.x - pull.x, stream.y - pull.y}, turn);
            const LevelPoint outlet = outletOf(placement, passage);
            // The stream point and the outlet must lie on opposite sides of some wall as `crosses`
            // judges it.
            const bool across = std::any_of(
                ground.map.obstacles.begin(), ground.map.obstacles.end(),
                [&](const Outline& obstacle) { return crosses(obstacle, stream, outlet); });
            // An outlet inside a wall still lets particles out: the wall pushes them off.
            const float near = landing(ground.wanted, outlet);
            // Besides crossing a wall, the outlet must lie in the level's bounds and within
            // kAcrossLanding of a wanted point.
            if (across && contains(ground.map.bounds, outlet) && near <= kAcrossLanding) {
                here.push_back({placement, near});
            }
        }
        // A stable sort keeps the lower turn first among equal distances, so ties go to it when
        // only kAcrossTurnsPerPoint of the 36 turns are kept.
        std::stable_sort(here.begin(), here.end(), [](const Landing& a, const Landing& b) {
            return a.distance < b.distance;
        });
        for (std::size_t i = 0; i < std::min(here.size(), kAcrossTurnsPerPoint); ++i) {
            places.push_back({here[i].placement, "laid across"});
        }
    }
    return places;
}

std::vector<Place> sidewaysPlaces(const std::string& type, const SweepStock& stock,
                                  const StreamPoints& points, const SweepGround& ground) {
    const auto found = stock.passages.find(type);
    // Only an item with a passage that cannot turn is set beside a stream.
    if (found == stock.passages.end() || stock.turnable.contains(type)) {
        return {};
    }
    const Passage& passage = found->second;
    std::vector<Place> places;
    for (const PathPoint& point : points.busiest) {
        for (const float side : {-1.0f, 1.0f}) {
            // Reach 40, stream point (100, 50) and `in` (0, -30) give a left drop point (80, 80),
            // whose pull centre (80, 50) lies half the reach to the left.
            const LevelPoint node{point.x + side * passage.reach / 2.0f - passage.in.x,
                                  point.y - passage.in.y};
            const Placement placement = placementAt(type, node, 0.0f);
            if (fits(stock, ground, placement)) {
                places.push_back({placement, "set beside"});
            }
        }
    }
    return places;
}

std::vector<Place> alongPlaces(const std::string& type, const SweepStock& stock,
                               const StreamPoints& points, const SweepGround& ground) {
    std::vector<Place> places;
    for (const PathPoint& point : points.busiest) {
        for (const float turn : turnsOf(stock, type)) {
            // The item's own drop point goes on the stream point, whatever its passage; types
            // without one are placed too.
            const Placement placement = placementAt(type, {point.x, point.y}, turn);
            if (fits(stock, ground, placement)) {
                places.push_back({placement, {}});
            }
        }
    }
    return places;
}

std::vector<SweepTry> movedTries(const SweepTry& layout, const SweepStock& stock,
                                 const StreamPoints& points, const SweepGround& ground,
                                 std::span<const PlaceRule> rules, std::size_t held) {
    std::vector<SweepTry> tries;
    const std::vector<Placement>& rest = layout.placements;
    // Rules form the outer loop, so every item is moved by one rule before any by the next; types
    // stay the same, so the stock is not checked again.
    for (const PlaceRule rule : rules) {
        for (std::size_t moved = 0; moved < rest.size(); ++moved) {
            if (moved == held) {
                continue;
            }
            for (const Place& place : rule(rest[moved].type, stock, points, ground)) {
                std::vector<Placement> placed = rest;
                placed[moved] = place.placement;
                tries.push_back({builtText(layout.name, place), std::move(placed), moved});
            }
        }
    }
    return tries;
}

std::vector<SweepTry> swapMovedTries(const std::vector<Placement>& reference, std::size_t swapped,
                                     const SweepStock& stock, const StreamPoints& points,
                                     const SweepGround& ground, std::span<const PlaceRule> rules) {
    std::vector<SweepTry> tries;
    // The name starts from the reference item, counted from 1, and ends with the new place's
    // words.
    const std::string name =
        std::to_string(swapped + 1) + " " + reference[swapped].type + " swapped for ";
    for (const PlaceRule rule : rules) {
        for (const auto& [type, count] : stock.counts) {
            if (type == reference[swapped].type) {
                continue;
            }
            for (const Place& place : rule(type, stock, points, ground)) {
                std::vector<Placement> placed = reference;
                placed[swapped] = place.placement;
                if (stockHolds(stock, placed)) {
                    tries.push_back({name + placeText(place), std::move(placed)});
                }
            }
        }
    }
    return tries;
}

std::vector<SweepTry> addedTries(const SweepTry& placed, const SweepStock& stock,
                                 const StreamPoints& points, const SweepGround& ground,
                                 std::span<const PlaceRule> rules) {
    std::vector<SweepTry> tries;
    for (const PlaceRule rule : rules) {
        for (const auto& [type, count] : stock.counts) {
            for (const Place& place : rule(type, stock, points, ground)) {
                std::vector<Placement> layout = placed.placements;
                layout.push_back(place.placement);
                // Items already placed use up their type's count: with a:1 and an a in `placed`,
                // no a is added.
                if (stockHolds(stock, layout)) {
                    tries.push_back({builtText(placed.name, place), std::move(layout)});
                }
            }
        }
    }
    return tries;
}

}  // namespace quillmere::workbench
