#pragma once

#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Common/b2Math.h"

class b2Body;
class b2Contact;

// What position correction needs of a touching contact: its manifold in local terms, the sum of
// the two shapes' radii and the two bodies. Shared by the island's contact solver and the
// time-of-impact solver.
struct b2PositionConstraint {
    // Copies the contact's manifold; the manifold must have points.
    void Initialize(const b2Contact* contact);

    // One correction pass over the points, pushing the bodies apart along the normal at all
    // points at once. Each body's inverse mass and inertia are scaled by the given mass factor
    // (0 keeps it in place). Returns the smallest separation seen, or 0 when none was smaller.
    float32 Solve(float32 baumgarte, float32 massFactorA, float32 massFactorB) const;

    b2Vec2 localPoints[b2_maxManifoldPoints];
    b2Vec2 localNormal;
    b2Vec2 localPoint;
    b2Manifold::Type type = b2Manifold::e_circles;
    float32 radius = 0.0f;
    int32 pointCount = 0;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;

  private:
    // Solve for a manifold of N points.
    template <int32 N>
    float32 SolveAt(float32 baumgarte, float32 massFactorA, float32 massFactorB) const;
};

// Position correction is done once no point is deeper than this.
constexpr float32 b2_positionSolvedSeparation = -1.5f * b2_linearSlop;
