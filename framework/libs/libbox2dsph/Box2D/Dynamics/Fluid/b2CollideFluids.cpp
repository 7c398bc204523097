/*
 * Builds a one-point circles manifold for two fluid particles whenever their centres lie within
 * the smoothing length, whatever their radii.
 */
#include "Box2D/Dynamics/Fluid/b2CollideFluids.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Dynamics/Fluid/b2Sph.h"

void b2CollideFluids(b2Manifold* manifold, const b2CircleShape* circleA, const b2Transform& xfA,
                     const b2CircleShape* circleB, const b2Transform& xfB) {
    // The count is cleared first, so a pair out of range leaves an empty manifold.
    manifold->pointCount = 0;

    const b2Vec2 pA = b2Mul(xfA, circleA->m_p);
    const b2Vec2 pB = b2Mul(xfB, circleB->m_p);
    const b2Vec2 d = pB - pA;
    const float32 distSq = d.x * d.x + d.y * d.y;
    // Comparing squared distances avoids a square root. A pair exactly at the smoothing length
    // still counts.
    if (distSq > b2_sphSmoothingLengthSquared) {
        return;
    }

    manifold->type = b2Manifold::e_circles;
    manifold->localPoint = circleA->m_p;
    manifold->localNormal.SetZero();
    manifold->pointCount = 1;
    manifold->points[0].localPoint = circleB->m_p;
    manifold->points[0].id.key = 0;
}
