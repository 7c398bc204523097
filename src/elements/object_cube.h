#pragma once

#include "elements/catalog/obstacle_classes.h"
#include "elements/falling_obstacle.h"

// A heavy block (density 787) released by a cube generator.
class ObjectCube final : public FallingObstacle {
  public:
    explicit ObjectCube(const ObjectObstacle& prototype)
        : FallingObstacle(prototype, GameObjectKind::cube, obstacle_classes::cubeDensity) {}
};
