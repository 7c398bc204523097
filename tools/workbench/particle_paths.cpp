/*
 * Builds a grid of the cells that particles enter while a level runs and ranks those cells to
 * suggest points along the streams. sample walks the physics world's bodies on each call and hands
 * every particle to add, which counts it only when it enters a cell, keeping each particle's last
 * cell in lastCell_. merge, beyond and reaches then combine or compare grids taken from separate
 * runs.
 */
#include "workbench/particle_paths.h"

#include <algorithm>
#include <cmath>

#include "level/level_scene.h"

namespace quillmere::workbench {

void ParticlePaths::sample(LevelScene& scene) {
    for (b2Body* body = scene.getWorld().GetBodyList(); body != nullptr; body = body->GetNext()) {
        // Only particle bodies carry the fluid record.
        if (body->GetSphData() == nullptr) {
            continue;
        }
        const b2Vec2 position = body->GetPosition();
        // World metres with y up become level pixels with y down, hence the sign change on y.
        add(body, position.x * LevelScene::kLevelPixelsPerMetre,
            -position.y * LevelScene::kLevelPixelsPerMetre);
    }
}

void ParticlePaths::add(const void* particle, float x, float y) {
    // A position that is infinite or NaN is dropped before the cast to int, which would be
    // undefined for it.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    // floor rather than truncation, so x = -5 falls in column -1 instead of sharing column 0 with
    // x = 5.
    const int column = static_cast<int>(std::floor(x / kCell));
    const int row = static_cast<int>(std::floor(y / kCell));
    // try_emplace inserts only for a particle not seen before; `first` then marks it as new, and a
    // new particle is always counted.
    const auto [last, first] = lastCell_.try_emplace(particle, column, row);
    if (!first) {
        if (last->second == std::pair(column, row)) {
            return;
        }
        last->second = {column, row};
    }
    // The summed positions let busiest report the mean of the counted points rather than the
    // cell's corner.
    Cell& cell = cells_[{column, row}];
    ++cell.visits;
    cell.sumX += x;
    cell.sumY += y;
}

void ParticlePaths::merge(const ParticlePaths& other) {
    for (const auto& [key, cell] : other.cells_) {
        // operator[] creates an empty cell for a key only the other run had.
        Cell& mine = cells_[key];
        mine.visits += cell.visits;
        mine.sumX += cell.sumX;
        mine.sumY += cell.sumY;
    }
}

ParticlePaths ParticlePaths::beyond(const ParticlePaths& other) const {
    ParticlePaths rest;
    for (const auto& [key, cell] : cells_) {
        if (!other.cells_.contains(key)) {
            // Cells are copied with their counts unchanged.
            rest.cells_.emplace(key, cell);
        }
    }
    return rest;
}

bool ParticlePaths::reaches(const ParticlePaths& aims, const ParticlePaths& base) const {
    return std::any_of(cells_.begin(), cells_.end(), [&](const auto& cell) {
        return aims.cells_.contains(cell.first) && !base.cells_.contains(cell.first);
    });
}

std::vector<PathPoint> ParticlePaths::busiest(std::size_t count) const {
    std::vector<PathPoint> ranked;
    ranked.reserve(cells_.size());
    for (const auto& [key, cell] : cells_) {
        // Whole pixels, as a designer writes a solution file.
        ranked.push_back({static_cast<float>(std::round(cell.sumX / cell.visits)),
                          static_cast<float>(std::round(cell.sumY / cell.visits)), cell.visits});
    }
    // Ties go by position so that the order does not hang on the map's.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const PathPoint& a, const PathPoint& b) { return a.visits > b.visits; });
    std::vector<PathPoint> chosen;
    for (const PathPoint& point : ranked) {
        // A count of zero gives no points.
        if (chosen.size() == count) {
            break;
        }
        // Greedy: a busy point is skipped when a busier one already chosen lies closer than
        // kSpacing; means at (0, 0) and (24, 0) are 24 px apart, under 40, so only the busier
        // stays.
        const bool spaced = std::none_of(chosen.begin(), chosen.end(), [&](const PathPoint& c) {
            return std::hypot(c.x - point.x, c.y - point.y) < kSpacing;
        });
        if (spaced) {
            chosen.push_back(point);
        }
    }
    return chosen;
}

}  // namespace quillmere::workbench
