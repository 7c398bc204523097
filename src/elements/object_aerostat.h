#pragma once

#include "elements/falling_obstacle.h"

// A gas balloon, light (density 0.9), released by a gas generator.
class ObjectAerostat final : public FallingObstacle {
  public:
    static constexpr float balloonDensity = 0.9f;

    explicit ObjectAerostat(const ObjectObstacle& prototype)
        : FallingObstacle(prototype, GameObjectKind::aerostat, balloonDensity) {}
};
