#include "Box2D/Dynamics/Contacts/b2PositionConstraint.h"

#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/b2Body.h"

namespace {
// Normal (from A to B), point and separation of one manifold point at the bodies' current
// poses.
struct b2PositionSolverManifold {
    b2Vec2 normal;
    b2Vec2 point;
    float32 separation = 0.0f;
};

b2PositionSolverManifold ComputeManifold(const b2PositionConstraint* cc, int32 index) {
    b2Assert(cc->pointCount > 0);

    b2PositionSolverManifold result;
    switch (cc->type) {
        case b2Manifold::e_circles: {
            const b2Vec2 pointA = cc->bodyA->GetWorldPoint(cc->localPoint);
            const b2Vec2 pointB = cc->bodyB->GetWorldPoint(cc->localPoints[0]);
            if (b2DistanceSquared(pointA, pointB) > b2_epsilon * b2_epsilon) {
                result.normal = pointB - pointA;
                result.normal.Normalize();
            } else {
                result.normal.Set(1.0f, 0.0f);
            }
            result.point = 0.5f * (pointA + pointB);
            result.separation = b2Dot(pointB - pointA, result.normal) - cc->radius;
            break;
        }
        case b2Manifold::e_faceA: {
            result.normal = cc->bodyA->GetWorldVector(cc->localNormal);
            const b2Vec2 planePoint = cc->bodyA->GetWorldPoint(cc->localPoint);
            const b2Vec2 clipPoint = cc->bodyB->GetWorldPoint(cc->localPoints[index]);
            result.separation = b2Dot(clipPoint - planePoint, result.normal) - cc->radius;
            result.point = clipPoint;
            break;
        }
        case b2Manifold::e_faceB: {
            const b2Vec2 normalB = cc->bodyB->GetWorldVector(cc->localNormal);
            const b2Vec2 planePoint = cc->bodyB->GetWorldPoint(cc->localPoint);
            const b2Vec2 clipPoint = cc->bodyA->GetWorldPoint(cc->localPoints[index]);
            result.separation = b2Dot(clipPoint - planePoint, normalB) - cc->radius;
            result.point = clipPoint;
            // The normal points from A to B.
            result.normal = -normalB;
            break;
        }
    }
    return result;
}
}  // namespace

void b2PositionConstraint::Initialize(const b2Contact* contact) {
    const b2Fixture* fixtureA = contact->GetFixtureA();
    const b2Fixture* fixtureB = contact->GetFixtureB();
    const b2Manifold* manifold = contact->GetManifold();

    bodyA = const_cast<b2Body*>(fixtureA->GetBody());
    bodyB = const_cast<b2Body*>(fixtureB->GetBody());
    localNormal = manifold->localNormal;
    localPoint = manifold->localPoint;
    type = manifold->type;
    pointCount = manifold->pointCount;
    radius = fixtureA->GetShape()->m_radius + fixtureB->GetShape()->m_radius;
    for (int32 j = 0; j < pointCount; ++j) {
        localPoints[j] = manifold->points[j].localPoint;
    }
}

float32 b2PositionConstraint::Solve(float32 baumgarte, float32 massFactorA,
                                    float32 massFactorB) const {
    const float32 invMassA = massFactorA * bodyA->m_invMass;
    const float32 invIA = massFactorA * bodyA->m_invI;
    const float32 invMassB = massFactorB * bodyB->m_invMass;
    const float32 invIB = massFactorB * bodyB->m_invI;

    float32 minSeparation = 0.0f;
    for (int32 j = 0; j < pointCount; ++j) {
        const b2PositionSolverManifold psm = ComputeManifold(this, j);

        const b2Vec2 rA = psm.point - bodyA->m_sweep.c;
        const b2Vec2 rB = psm.point - bodyB->m_sweep.c;

        minSeparation = b2Min(minSeparation, psm.separation);

        // Leave the slop, and never correct by more than the clamp in one pass.
        const float32 C =
            b2Clamp(baumgarte * (psm.separation + b2_linearSlop), -b2_maxLinearCorrection, 0.0f);

        const float32 rnA = b2Cross(rA, psm.normal);
        const float32 rnB = b2Cross(rB, psm.normal);
        const float32 K = invMassA + invMassB + invIA * rnA * rnA + invIB * rnB * rnB;
        const float32 impulse = K > 0.0f ? -C / K : 0.0f;
        const b2Vec2 P = impulse * psm.normal;

        bodyA->m_sweep.c -= invMassA * P;
        bodyA->m_sweep.a -= invIA * b2Cross(rA, P);
        bodyA->SynchronizeTransform();

        bodyB->m_sweep.c += invMassB * P;
        bodyB->m_sweep.a += invIB * b2Cross(rB, P);
        bodyB->SynchronizeTransform();
    }
    return minSeparation;
}
