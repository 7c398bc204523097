#pragma once

#include "Box2D/Collision/Shapes/b2CircleShape.h"

// Half-width of a fluid particle's box: half the smoothing length, so that the broad phase
// pairs exactly the particles within reach of one another.
constexpr float32 b2_fluidHalfWidth = 0.05f;

// The shape of a fluid particle: a circle to every contact, distance and time-of-impact routine,
// whose box is its centre +/- b2_fluidHalfWidth whatever its radius.
class b2FluidShape : public b2CircleShape {
  public:
    b2Shape* Clone(b2BlockAllocator* allocator) const override;
    void ComputeAABB(b2AABB* aabb, const b2Transform& xf) const override;
};

// Fixtures return circle-typed shapes in a circle's block size.
static_assert(sizeof(b2FluidShape) == sizeof(b2CircleShape));
