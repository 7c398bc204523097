#include "Box2D/Dynamics/Contacts/b2ContactSolver.h"

#include <new>

#include "Box2D/Common/b2StackAllocator.h"
#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/b2Body.h"

namespace {
// Above this ratio of K's diagonal to its determinant the two points are redundant.
constexpr float32 k_maxConditionNumber = 100.0f;

// One body's velocity while a constraint is solved, and its inverse mass and inertia.
struct Velocity {
    b2Vec2 v;
    float32 w;
    float32 invMass;
    float32 invI;
};

// The velocity of B's point rB relative to A's point rA, summed in this order: the step's
// results depend on it to the bit.
b2Vec2 RelativeVelocity(const Velocity& a, const b2Vec2& rA, const Velocity& b, const b2Vec2& rB) {
    return b.v + b2Cross(b.w, rB) - a.v - b2Cross(a.w, rA);
}

// Pushes B by the impulse P at its point of the contact, and A by -P at its own.
void ApplyImpulse(const b2Vec2& P, const b2ContactConstraintPoint& point, Velocity& bodyA,
                  Velocity& bodyB) {
    bodyA.v -= bodyA.invMass * P;
    bodyA.w -= bodyA.invI * b2Cross(point.rA, P);
    bodyB.v += bodyB.invMass * P;
    bodyB.w += bodyB.invI * b2Cross(point.rB, P);
}

// The two normal impulses x >= 0 solve the linear complementarity problem
//   vn = K x + b,  vn >= 0,  x . vn = 0
// (b: the relative normal velocities left after the accumulated impulses a, minus the
// restitution bias). With two points only four cases exist; the first that holds is taken:
// both points pushing, only the first, only the second, neither. If none holds the impulses
// stay as they are.
void SolveNormalPair(b2ContactConstraint* c, Velocity& bodyA, Velocity& bodyB) {
    b2ContactConstraintPoint* cp1 = c->points + 0;
    b2ContactConstraintPoint* cp2 = c->points + 1;
    const b2Vec2 normal = c->normal;

    const b2Vec2 a(cp1->normalImpulse, cp2->normalImpulse);
    b2Assert(a.x >= 0.0f && a.y >= 0.0f);

    const auto relativeNormalVelocity = [&](const b2ContactConstraintPoint* cp) {
        return b2Dot(RelativeVelocity(bodyA, cp->rA, bodyB, cp->rB), normal);
    };

    b2Vec2 b(relativeNormalVelocity(cp1) - cp1->velocityBias,
             relativeNormalVelocity(cp2) - cp2->velocityBias);
    b -= b2Mul(c->K, a);

    // Applies the change from a to the new accumulated impulses x.
    const auto accept = [&](const b2Vec2& x) {
        const b2Vec2 d = x - a;
        const b2Vec2 P1 = d.x * normal;
        const b2Vec2 P2 = d.y * normal;
        bodyA.v -= bodyA.invMass * (P1 + P2);
        bodyA.w -= bodyA.invI * (b2Cross(cp1->rA, P1) + b2Cross(cp2->rA, P2));
        bodyB.v += bodyB.invMass * (P1 + P2);
        bodyB.w += bodyB.invI * (b2Cross(cp1->rB, P1) + b2Cross(cp2->rB, P2));
        cp1->normalImpulse = x.x;
        cp2->normalImpulse = x.y;
    };

    // Both points push: vn = 0.
    b2Vec2 x = -b2Mul(c->normalMass, b);
    if (x.x >= 0.0f && x.y >= 0.0f) {
        accept(x);
        return;
    }

    // Only the first pushes: vn1 = 0, x2 = 0.
    x.Set(-cp1->normalMass * b.x, 0.0f);
    const float32 vn2 = c->K.col1.y * x.x + b.y;
    if (x.x >= 0.0f && vn2 >= 0.0f) {
        accept(x);
        return;
    }

    // Only the second pushes: vn2 = 0, x1 = 0.
    x.Set(0.0f, -cp2->normalMass * b.y);
    const float32 vn1 = c->K.col2.x * x.y + b.x;
    if (x.y >= 0.0f && vn1 >= 0.0f) {
        accept(x);
        return;
    }

    // Neither pushes: x = 0, vn = b.
    if (b.x >= 0.0f && b.y >= 0.0f) {
        accept(b2Vec2());
    }
}

void SolveConstraint(b2ContactConstraint* c, Velocity& bodyA, Velocity& bodyB) {
    const b2Vec2 normal = c->normal;
    const b2Vec2 tangent = b2Cross(normal, 1.0f);

    b2Assert(c->pointCount == 1 || c->pointCount == 2);

    // Friction first: not sinking matters more than not sliding.
    for (int32 j = 0; j < c->pointCount; ++j) {
        b2ContactConstraintPoint* ccp = c->points + j;
        const b2Vec2 dv = RelativeVelocity(bodyA, ccp->rA, bodyB, ccp->rB);
        const float32 vt = b2Dot(dv, tangent);
        float32 lambda = ccp->tangentMass * (-vt);

        const float32 maxFriction = c->friction * ccp->normalImpulse;
        const float32 newImpulse = b2Clamp(ccp->tangentImpulse + lambda, -maxFriction, maxFriction);
        lambda = newImpulse - ccp->tangentImpulse;

        ApplyImpulse(lambda * tangent, *ccp, bodyA, bodyB);
        ccp->tangentImpulse = newImpulse;
    }

    if (c->pointCount == 2) {
        SolveNormalPair(c, bodyA, bodyB);
        return;
    }

    b2ContactConstraintPoint* ccp = c->points + 0;
    const b2Vec2 dv = RelativeVelocity(bodyA, ccp->rA, bodyB, ccp->rB);
    const float32 vn = b2Dot(dv, normal);
    float32 lambda = -ccp->normalMass * (vn - ccp->velocityBias);

    // The accumulated impulse only pushes.
    const float32 newImpulse = b2Max(ccp->normalImpulse + lambda, 0.0f);
    lambda = newImpulse - ccp->normalImpulse;

    ApplyImpulse(lambda * normal, *ccp, bodyA, bodyB);
    ccp->normalImpulse = newImpulse;
}
}  // namespace

b2ContactSolver::b2ContactSolver(b2Contact** contacts, int32 contactCount,
                                 b2StackAllocator* allocator, float32 impulseRatio)
    : m_allocator(allocator), m_constraintCount(contactCount) {
    m_constraints = static_cast<b2ContactConstraint*>(
        m_allocator->Allocate(m_constraintCount * sizeof(b2ContactConstraint)));

    for (int32 i = 0; i < m_constraintCount; ++i) {
        b2Contact* contact = contacts[i];
        const b2Fixture* fixtureA = contact->GetFixtureA();
        const b2Fixture* fixtureB = contact->GetFixtureB();
        b2Manifold* manifold = contact->GetManifold();

        b2Assert(manifold->pointCount > 0);

        b2ContactConstraint* cc = new (m_constraints + i) b2ContactConstraint;
        cc->Initialize(contact);
        cc->manifold = manifold;
        cc->friction = b2MixFriction(fixtureA->GetFriction(), fixtureB->GetFriction());
        const float32 restitution =
            b2MixRestitution(fixtureA->GetRestitution(), fixtureB->GetRestitution());

        const b2Body* bodyA = cc->bodyA;
        const b2Body* bodyB = cc->bodyB;
        const b2Vec2 vA = bodyA->m_linearVelocity;
        const b2Vec2 vB = bodyB->m_linearVelocity;
        const float32 wA = bodyA->m_angularVelocity;
        const float32 wB = bodyB->m_angularVelocity;

        b2WorldManifold worldManifold;
        worldManifold.Initialize(manifold, bodyA->m_xf, fixtureA->GetShape()->m_radius, bodyB->m_xf,
                                 fixtureB->GetShape()->m_radius);
        cc->normal = worldManifold.normal;
        const b2Vec2 tangent = b2Cross(cc->normal, 1.0f);

        for (int32 j = 0; j < cc->pointCount; ++j) {
            const b2ManifoldPoint* cp = manifold->points + j;
            b2ContactConstraintPoint* ccp = cc->points + j;

            ccp->normalImpulse = impulseRatio * cp->normalImpulse;
            ccp->tangentImpulse = impulseRatio * cp->tangentImpulse;

            ccp->rA = worldManifold.points[j] - bodyA->m_sweep.c;
            ccp->rB = worldManifold.points[j] - bodyB->m_sweep.c;

            float32 rnA = b2Cross(ccp->rA, cc->normal);
            float32 rnB = b2Cross(ccp->rB, cc->normal);
            rnA *= rnA;
            rnB *= rnB;
            // Heavy bodies make K small but never zero, so it is compared with zero rather than
            // with an absolute epsilon: two bodies of 1e7 kg each are still a sound contact.
            const float32 kNormal =
                bodyA->m_invMass + bodyB->m_invMass + bodyA->m_invI * rnA + bodyB->m_invI * rnB;
            ccp->normalMass = kNormal > 0.0f ? 1.0f / kNormal : 0.0f;

            float32 rtA = b2Cross(ccp->rA, tangent);
            float32 rtB = b2Cross(ccp->rB, tangent);
            rtA *= rtA;
            rtB *= rtB;
            const float32 kTangent =
                bodyA->m_invMass + bodyB->m_invMass + bodyA->m_invI * rtA + bodyB->m_invI * rtB;
            ccp->tangentMass = kTangent > 0.0f ? 1.0f / kTangent : 0.0f;

            // Bounce only off approaches faster than the threshold.
            const float32 vRel =
                b2Dot(cc->normal, vB + b2Cross(wB, ccp->rB) - vA - b2Cross(wA, ccp->rA));
            if (vRel < -b2_velocityThreshold) {
                ccp->velocityBias = -restitution * vRel;
            }
        }

        if (cc->pointCount == 2) {
            const b2ContactConstraintPoint* ccp1 = cc->points + 0;
            const b2ContactConstraintPoint* ccp2 = cc->points + 1;
            const float32 invMassA = bodyA->m_invMass;
            const float32 invIA = bodyA->m_invI;
            const float32 invMassB = bodyB->m_invMass;
            const float32 invIB = bodyB->m_invI;

            const float32 rn1A = b2Cross(ccp1->rA, cc->normal);
            const float32 rn1B = b2Cross(ccp1->rB, cc->normal);
            const float32 rn2A = b2Cross(ccp2->rA, cc->normal);
            const float32 rn2B = b2Cross(ccp2->rB, cc->normal);

            const float32 k11 = invMassA + invMassB + invIA * rn1A * rn1A + invIB * rn1B * rn1B;
            const float32 k22 = invMassA + invMassB + invIA * rn2A * rn2A + invIB * rn2B * rn2B;
            const float32 k12 = invMassA + invMassB + invIA * rn1A * rn2A + invIB * rn1B * rn2B;

            if (k11 * k11 < k_maxConditionNumber * (k11 * k22 - k12 * k12)) {
                cc->K.col1.Set(k11, k12);
                cc->K.col2.Set(k12, k22);
                cc->normalMass = cc->K.GetInverse();
            } else {
                // The two points say the same: solve the first only.
                cc->pointCount = 1;
            }
        }
    }
}

b2ContactSolver::~b2ContactSolver() {
    m_allocator->Free(m_constraints);
}

void b2ContactSolver::WarmStart() {
    for (int32 i = 0; i < m_constraintCount; ++i) {
        const b2ContactConstraint* c = m_constraints + i;
        b2Body* bodyA = c->bodyA;
        b2Body* bodyB = c->bodyB;
        const b2Vec2 tangent = b2Cross(c->normal, 1.0f);

        for (int32 j = 0; j < c->pointCount; ++j) {
            const b2ContactConstraintPoint* ccp = c->points + j;
            const b2Vec2 P = ccp->normalImpulse * c->normal + ccp->tangentImpulse * tangent;
            bodyA->m_angularVelocity -= bodyA->m_invI * b2Cross(ccp->rA, P);
            bodyA->m_linearVelocity -= bodyA->m_invMass * P;
            bodyB->m_angularVelocity += bodyB->m_invI * b2Cross(ccp->rB, P);
            bodyB->m_linearVelocity += bodyB->m_invMass * P;
        }
    }
}

void b2ContactSolver::SolveVelocityConstraints() {
    for (int32 i = 0; i < m_constraintCount; ++i) {
        b2ContactConstraint* c = m_constraints + i;
        b2Body* bodyA = c->bodyA;
        b2Body* bodyB = c->bodyB;
        // The velocities stay in registers for the constraint: written through the bodies, each
        // write would make the compiler reload every value that may share their memory.
        Velocity a{bodyA->m_linearVelocity, bodyA->m_angularVelocity, bodyA->m_invMass,
                   bodyA->m_invI};
        Velocity b{bodyB->m_linearVelocity, bodyB->m_angularVelocity, bodyB->m_invMass,
                   bodyB->m_invI};
        SolveConstraint(c, a, b);
        bodyA->m_linearVelocity = a.v;
        bodyA->m_angularVelocity = a.w;
        bodyB->m_linearVelocity = b.v;
        bodyB->m_angularVelocity = b.w;
    }
}

void b2ContactSolver::StoreImpulses() {
    for (int32 i = 0; i < m_constraintCount; ++i) {
        const b2ContactConstraint* c = m_constraints + i;
        for (int32 j = 0; j < c->pointCount; ++j) {
            c->manifold->points[j].normalImpulse = c->points[j].normalImpulse;
            c->manifold->points[j].tangentImpulse = c->points[j].tangentImpulse;
        }
    }
}

bool b2ContactSolver::SolvePositionConstraints(float32 baumgarte) {
    float32 minSeparation = 0.0f;
    for (int32 i = 0; i < m_constraintCount; ++i) {
        const b2PositionConstraint& c = m_constraints[i];
        minSeparation = b2Min(minSeparation, c.Solve(baumgarte, c.bodyA->m_mass, c.bodyB->m_mass));
    }
    // The solver stops short of -linear slop, so a little more is allowed.
    return minSeparation >= b2_positionSolvedSeparation;
}
