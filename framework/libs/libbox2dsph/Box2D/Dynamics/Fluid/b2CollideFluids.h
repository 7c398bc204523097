#pragma once

#include "Box2D/Collision/b2Collision.h"

class b2CircleShape;

// The manifold of two fluid particles: one circles point when their centres are within the
// smoothing length (inclusive), whatever their radii.
void b2CollideFluids(b2Manifold* manifold, const b2CircleShape* circleA, const b2Transform& xfA,
                     const b2CircleShape* circleB, const b2Transform& xfB);
