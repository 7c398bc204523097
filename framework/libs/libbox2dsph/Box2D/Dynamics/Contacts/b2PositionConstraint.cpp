#include "Box2D/Dynamics/Contacts/b2PositionConstraint.h"

#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/b2Body.h"

namespace {
// Above this ratio of K's diagonal to its determinant the two points are redundant.
constexpr float32 k_maxConditionNumber = 100.0f;

// The manifold at the bodies' current poses: one normal (from A to B) for every point, and each
// point's place and separation.
struct b2PositionSolverManifold {
    b2Vec2 normal;
    b2Vec2 points[b2_maxManifoldPoints];
    float32 separations[b2_maxManifoldPoints] = {};
};

// For the constraint's pointCount points (N).
template <int32 N>
b2PositionSolverManifold ComputeManifold(const b2PositionConstraint& cc) {
    b2Assert(cc.pointCount == N);

    const b2Transform& xfA = cc.bodyA->GetTransform();
    const b2Transform& xfB = cc.bodyB->GetTransform();
    b2PositionSolverManifold result;
    switch (cc.type) {
        case b2Manifold::e_circles: {
            const b2Vec2 pointA = b2Mul(xfA, cc.localPoint);
            const b2Vec2 pointB = b2Mul(xfB, cc.localPoints[0]);
            if (b2DistanceSquared(pointA, pointB) > b2_epsilon * b2_epsilon) {
                result.normal = pointB - pointA;
                result.normal.Normalize();
            } else {
                result.normal.Set(1.0f, 0.0f);
            }
            const b2Vec2 point = 0.5f * (pointA + pointB);
            const float32 separation = b2Dot(pointB - pointA, result.normal) - cc.radius;
            for (int32 j = 0; j < N; ++j) {
                result.points[j] = point;
                result.separations[j] = separation;
            }
            break;
        }
        case b2Manifold::e_faceA: {
            result.normal = b2Mul(xfA.R, cc.localNormal);
            const b2Vec2 planePoint = b2Mul(xfA, cc.localPoint);
            for (int32 j = 0; j < N; ++j) {
                const b2Vec2 clipPoint = b2Mul(xfB, cc.localPoints[j]);
                result.separations[j] = b2Dot(clipPoint - planePoint, result.normal) - cc.radius;
                result.points[j] = clipPoint;
            }
            break;
        }
        case b2Manifold::e_faceB: {
            const b2Vec2 normalB = b2Mul(xfB.R, cc.localNormal);
            const b2Vec2 planePoint = b2Mul(xfB, cc.localPoint);
            for (int32 j = 0; j < N; ++j) {
                const b2Vec2 clipPoint = b2Mul(xfA, cc.localPoints[j]);
                result.separations[j] = b2Dot(clipPoint - planePoint, normalB) - cc.radius;
                result.points[j] = clipPoint;
            }
            // The normal points from A to B.
            result.normal = -normalB;
            break;
        }
    }
    return result;
}

// The pushes at the points (x >= 0), given how far a unit push at point j moves point i apart
// (K[i][j]) and the corrections wanted (C <= 0): K x + C >= 0 with x . (K x + C) = 0, that is
// both points pushed until they reach their targets, or one alone while the other is there.
template <int32 N>
b2Vec2 SolvePushes(const float32 K[b2_maxManifoldPoints][b2_maxManifoldPoints],
                   const float32 C[b2_maxManifoldPoints]) {
    // One point, or a pair whose two rows say the same: push the deepest alone.
    const auto single = [&](int32 j) {
        const float32 push = K[j][j] > 0.0f ? -C[j] / K[j][j] : 0.0f;
        return j == 0 ? b2Vec2(push, 0.0f) : b2Vec2(0.0f, push);
    };
    if constexpr (N == 1) {
        return single(0);
    }

    const float32 k11 = K[0][0];
    const float32 k12 = K[0][1];
    const float32 k21 = K[1][0];
    const float32 k22 = K[1][1];
    const float32 det = k11 * k22 - k12 * k21;
    if (k11 * k11 < k_maxConditionNumber * det) {
        const b2Vec2 both((-C[0] * k22 + C[1] * k12) / det, (-C[1] * k11 + C[0] * k21) / det);
        if (both.x >= 0.0f && both.y >= 0.0f) {
            return both;
        }
    } else {
        return single(C[0] <= C[1] ? 0 : 1);
    }
    const b2Vec2 first = single(0);
    if (k21 * first.x + C[1] >= 0.0f) {
        return first;
    }
    return single(1);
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
    // With the number of points fixed the loops over them unroll.
    b2Assert(0 < pointCount && pointCount <= b2_maxManifoldPoints);
    return pointCount == 1 ? SolveAt<1>(baumgarte, massFactorA, massFactorB)
                           : SolveAt<2>(baumgarte, massFactorA, massFactorB);
}

template <int32 N>
float32 b2PositionConstraint::SolveAt(float32 baumgarte, float32 massFactorA,
                                      float32 massFactorB) const {
    const float32 invMassA = massFactorA * bodyA->m_invMass;
    const float32 invIA = massFactorA * bodyA->m_invI;
    const float32 invMassB = massFactorB * bodyB->m_invMass;
    const float32 invIB = massFactorB * bodyB->m_invI;

    // Every point is measured at the same poses, and the points are pushed apart together. Taken
    // one after the other, the push at the first point turns the bodies and drives the second one
    // deeper; the second push never quite undoes the turn, and in a stack those turns add up to a
    // lean that grows until it falls.
    const b2PositionSolverManifold psm = ComputeManifold<N>(*this);
    const b2Vec2 normal = psm.normal;
    b2Vec2 rA[b2_maxManifoldPoints];
    b2Vec2 rB[b2_maxManifoldPoints];
    float32 rnA[b2_maxManifoldPoints];
    float32 rnB[b2_maxManifoldPoints];
    float32 C[b2_maxManifoldPoints] = {};
    float32 minSeparation = 0.0f;
    for (int32 j = 0; j < N; ++j) {
        rA[j] = psm.points[j] - bodyA->m_sweep.c;
        rB[j] = psm.points[j] - bodyB->m_sweep.c;
        rnA[j] = b2Cross(rA[j], normal);
        rnB[j] = b2Cross(rB[j], normal);
        minSeparation = b2Min(minSeparation, psm.separations[j]);
        // Leave the slop, and never correct by more than the clamp in one pass.
        C[j] = b2Clamp(baumgarte * (psm.separations[j] + b2_linearSlop), -b2_maxLinearCorrection,
                       0.0f);
    }

    // The normal is not exactly of unit length; K keeps its square.
    const float32 linearK = (invMassA + invMassB) * b2Dot(normal, normal);
    float32 K[b2_maxManifoldPoints][b2_maxManifoldPoints] = {};
    for (int32 i = 0; i < N; ++i) {
        for (int32 j = 0; j < N; ++j) {
            K[i][j] = linearK + invIA * rnA[i] * rnA[j] + invIB * rnB[i] * rnB[j];
        }
    }

    const b2Vec2 impulses = SolvePushes<N>(K, C);

    b2Vec2 linear;
    float32 angularA = 0.0f;
    float32 angularB = 0.0f;
    for (int32 j = 0; j < N; ++j) {
        const b2Vec2 P = (j == 0 ? impulses.x : impulses.y) * normal;
        linear += P;
        angularA += b2Cross(rA[j], P);
        angularB += b2Cross(rB[j], P);
    }
    bodyA->m_sweep.c -= invMassA * linear;
    bodyA->SynchronizeTransform(bodyA->m_sweep.a - invIA * angularA);
    bodyB->m_sweep.c += invMassB * linear;
    bodyB->SynchronizeTransform(bodyB->m_sweep.a + invIB * angularB);
    return minSeparation;
}
