#pragma once

#include <cstddef>
#include <map>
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

// Where the particles of a level go: a cell of a grid counts each particle that comes into it,
// so a stream weighs by the particles it carries and a pool at rest by those it once took in.
class ParticlePaths {
  public:
    static constexpr float kCell = 24.0f;
    // Chosen points stay this far apart, so that the points spread along the streams.
    static constexpr float kSpacing = 40.0f;

    // Every particle of the level where it is now.
    void sample(LevelScene& scene);
    // One particle, known by its identity, seen at a point; counted when it has come from
    // another cell or is seen for the first time.
    void add(const void* particle, float x, float y);
    // The counts of another run added to these.
    void merge(const ParticlePaths& other);
    // Up to `count` points, the busiest cells first, no two closer than kSpacing: each the mean
    // of the positions counted in its cell, rounded to whole pixels.
    std::vector<PathPoint> busiest(std::size_t count) const;
    // The cells that particles came into and those of the other run never did.
    ParticlePaths beyond(const ParticlePaths& other) const;
    // Whether particles came into a cell of `aims` that those of `base` never came into.
    bool reaches(const ParticlePaths& aims, const ParticlePaths& base) const;

  private:
    struct Cell {
        int visits = 0;
        double sumX = 0.0;
        double sumY = 0.0;
    };
    std::map<std::pair<int, int>, Cell> cells_;
    std::map<const void*, std::pair<int, int>> lastCell_;
};

}  // namespace quillmere::workbench
