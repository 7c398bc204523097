#pragma once

#include "Box2D/Collision/b2Collision.h"

// A box from its lower and upper corners, for the collision tests.
inline b2AABB Box(float32 x0, float32 y0, float32 x1, float32 y1) {
    b2AABB box;
    box.lowerBound.Set(x0, y0);
    box.upperBound.Set(x1, y1);
    return box;
}
