#include "workbench/sweep_tries.h"

#include <cstddef>
#include <cstdio>
#include <iterator>

namespace quillmere::workbench {

namespace {

std::string placementText(const Placement& placement) {
    char text[96];
    std::snprintf(text, sizeof text, " at (%.0f, %.0f) turned %.0f", placement.x, placement.y,
                  placement.angle);
    return placement.type + text;
}

}  // namespace

std::vector<float> turnsOf(const SweepStock& stock, const std::string& type) {
    if (!stock.turnable.contains(type)) {
        return {0.0f};
    }
    std::vector<float> turns;
    for (float turn = 0.0f; turn < 360.0f; turn += kTurnStep) {
        turns.push_back(turn);
    }
    return turns;
}

bool stockHolds(const SweepStock& stock, const std::vector<Placement>& placements) {
    std::map<std::string, int> used;
    for (const Placement& placement : placements) {
        const auto held = stock.counts.find(placement.type);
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
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(out));
    return {"without " + std::to_string(out + 1) + " " + reference[out].type, std::move(rest)};
}

std::vector<SweepTry> movedTries(const SweepTry& leftOut, const SweepStock& stock,
                                 const std::vector<PathPoint>& points) {
    std::vector<SweepTry> tries;
    const std::vector<Placement>& rest = leftOut.placements;
    for (const PathPoint& point : points) {
        for (std::size_t moved = 0; moved < rest.size(); ++moved) {
            for (const float turn : turnsOf(stock, rest[moved].type)) {
                std::vector<Placement> layout = rest;
                layout[moved] = {rest[moved].type, point.x, point.y, turn};
                tries.push_back(
                    {leftOut.name + ", " + placementText(layout[moved]), std::move(layout)});
            }
        }
    }
    return tries;
}

std::vector<SweepTry> addedTries(const std::vector<Placement>& placed, const SweepStock& stock,
                                 const std::vector<PathPoint>& points) {
    std::vector<SweepTry> tries;
    for (const PathPoint& point : points) {
        for (const auto& [type, count] : stock.counts) {
            for (const float turn : turnsOf(stock, type)) {
                std::vector<Placement> layout = placed;
                layout.push_back({type, point.x, point.y, turn});
                if (!stockHolds(stock, layout)) {
                    continue;
                }
                std::string name;
                for (const Placement& placement : layout) {
                    name += (name.empty() ? "" : ", ") + placementText(placement);
                }
                tries.push_back({std::move(name), std::move(layout)});
            }
        }
    }
    return tries;
}

}  // namespace quillmere::workbench
