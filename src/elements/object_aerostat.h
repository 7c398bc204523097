#pragma once

#include "elements/catalog/obstacle_classes.h"
#include "elements/falling_obstacle.h"

// A gas balloon, light (density 0.9), released by a gas generator.
class ObjectAerostat final : public FallingObstacle {
  public:
    explicit ObjectAerostat(const ObjectObstacle& prototype)
        : FallingObstacle(prototype, GameObjectKind::aerostat, obstacle_classes::balloonDensity) {}
};
