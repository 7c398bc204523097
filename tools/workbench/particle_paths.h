#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

class LevelScene;

namespace quillmere::workbench {

// A point the particles pass through, level pixels from the level's centre, y down.
struct PathPoint {
    float x = 0.0f;
    float y = 0.0f;
    // How many particles were counted in its cell.
    int visits = 0;
};

// Where the particles of a level go: each particle is counted once in every cell of a grid it
// is seen in, so a fast stream weighs as much as the pool it fills.
class ParticlePaths {
  public:
    static constexpr float kCell = 24.0f;
    // Chosen points stay this far apart, so that the points spread along the streams.
    static constexpr float kSpacing = 40.0f;

    // Every particle of the level where it is now.
    void sample(LevelScene& scene);
    // One particle, known by its identity, seen at a point.
    void add(const void* particle, float x, float y);
    // Up to `count` points, the busiest cells first, no two closer than kSpacing: each the mean
    // of the positions counted in its cell, rounded to whole pixels.
    std::vector<PathPoint> busiest(std::size_t count) const;

  private:
    struct Cell {
        int visits = 0;
        double sumX = 0.0;
        double sumY = 0.0;
    };
    std::map<std::pair<int, int>, Cell> cells_;
    std::set<std::tuple<const void*, int, int>> seen_;
};

}  // namespace quillmere::workbench
