#pragma once

#include "elements/falling_obstacle.h"

// A heavy block (density 787) released by a cube generator.
class ObjectCube final : public FallingObstacle {
  public:
    static constexpr float cubeDensity = 787.0f;

    explicit ObjectCube(const ObjectObstacle& prototype)
        : FallingObstacle(prototype, GameObjectKind::cube, cubeDensity) {}
};
