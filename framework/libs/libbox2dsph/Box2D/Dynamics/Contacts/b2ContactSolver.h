#pragma once

#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Common/b2Math.h"
#include "Box2D/Dynamics/Contacts/b2PositionConstraint.h"

class b2Contact;
class b2StackAllocator;

struct b2ContactConstraintPoint {
    b2Vec2 rA;  // from body A's centre of mass to the point
    b2Vec2 rB;
    float32 normalImpulse = 0.0f;
    float32 tangentImpulse = 0.0f;
    float32 normalMass = 0.0f;
    float32 tangentMass = 0.0f;
    float32 velocityBias = 0.0f;  // restitution target
};

// The bodies, point count and local manifold come from the position part.
struct b2ContactConstraint : b2PositionConstraint {
    b2ContactConstraintPoint points[b2_maxManifoldPoints];
    b2Vec2 normal;
    b2Mat22 normalMass;  // inverse of K, for the two-point block solver
    b2Mat22 K;
    float32 friction = 0.0f;
    b2Manifold* manifold = nullptr;
};

// Sequential impulses over the touching contacts of one island: friction, then the normal
// impulses (two points together by the block solver), then position correction. Its
// constraints live on the stack allocator for the lifetime of the solver.
class b2ContactSolver {
  public:
    // impulseRatio scales last step's impulses for warm starting (the step's dtRatio).
    b2ContactSolver(b2Contact** contacts, int32 contactCount, b2StackAllocator* allocator,
                    float32 impulseRatio);
    ~b2ContactSolver();
    b2ContactSolver(const b2ContactSolver&) = delete;
    b2ContactSolver& operator=(const b2ContactSolver&) = delete;

    void WarmStart();
    void SolveVelocityConstraints();
    // Copies the accumulated impulses back into the manifolds for the next step.
    void StoreImpulses();
    // True when no point is deeper than -1.5 linear slop.
    bool SolvePositionConstraints(float32 baumgarte);

    const b2ContactConstraint* GetConstraints() const { return m_constraints; }

  private:
    b2StackAllocator* m_allocator;
    b2ContactConstraint* m_constraints;
    int32 m_constraintCount;
};
