/*
 * Implements a joint that resists the relative sliding and turning of two bodies with bounded
 * force and torque, working on velocities only. At the start of each step, InitVelocityConstraints
 * caches the bodies' masses and builds a 2x2 effective mass for the anchor point and a scalar one
 * for rotation. It then re-applies last step's impulses or clears them. Each velocity iteration
 * solves rotation first, then sliding, and clamps the accumulated impulses to dt times the limits.
 * The reaction getters scale those accumulated impulses by inv_dt.
 */
#include "Box2D/Dynamics/Joints/b2FrictionJoint.h"

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// Linear: Cdot = vB + cross(wB, rB) - vA - cross(wA, rA), impulse bounded in length by
// dt * maxForce. Angular: Cdot = wB - wA, impulse bounded by dt * maxTorque.

void b2FrictionJointDef::Initialize(b2Body* a, b2Body* b, const b2Vec2& anchor) {
    bodyA = a;
    bodyB = b;
    // The same world point is stored in each body's frame, so the two anchors coincide when the
    // joint is made.
    localAnchorA = b2MulT(a->GetTransform(), anchor);
    localAnchorB = b2MulT(b->GetTransform(), anchor);
}

b2FrictionJoint::b2FrictionJoint(const b2FrictionJointDef* def)
    : b2Joint(def),
      m_localAnchorA(def->localAnchorA),
      m_localAnchorB(def->localAnchorB),
      m_maxForce(def->maxForce),
      m_maxTorque(def->maxTorque) {
    // Both limits must be finite and not negative; a limit of 0 makes that part of the joint apply
    // no impulse.
    CheckAnchors({def->localAnchorA, def->localAnchorB});
    b2Assert(b2IsValid(def->maxForce) && def->maxForce >= 0.0f && b2IsValid(def->maxTorque) &&
             def->maxTorque >= 0.0f &&
             "a friction joint's maximum force and torque must be finite and not negative");
}

b2Vec2 b2FrictionJoint::GetAnchorA() const {
    return m_bodyA->GetWorldPoint(m_localAnchorA);
}

b2Vec2 b2FrictionJoint::GetAnchorB() const {
    return m_bodyB->GetWorldPoint(m_localAnchorB);
}

b2Vec2 b2FrictionJoint::GetReactionForce(float32 inv_dt) const {
    return inv_dt * m_linearImpulse;
}

float32 b2FrictionJoint::GetReactionTorque(float32 inv_dt) const {
    return inv_dt * m_angularImpulse;
}

void b2FrictionJoint::InitVelocityConstraints(const b2TimeStep& step) {
    CacheBodyProperties();
    const b2Vec2 rA = OffsetA(m_localAnchorA);
    const b2Vec2 rB = OffsetB(m_localAnchorB);
    const float32 mA = m_invMassA, mB = m_invMassB;
    const float32 iA = m_invIA, iB = m_invIB;

    // K = (mA + mB) I - iA skew(rA)^2 - iB skew(rB)^2.
    b2Mat22 K;
    // Worked example: with mA = mB = 1, iA = 1, iB = 0, rA = (1, 0) and rB = (0, 0), K is [[2, 0],
    // [0, 3]], so m_linearMass is [[0.5, 0], [0, 1/3]].
    K.col1.x = mA + mB + iA * rA.y * rA.y + iB * rB.y * rB.y;
    K.col2.x = -iA * rA.x * rA.y - iB * rB.x * rB.y;
    K.col1.y = K.col2.x;
    K.col2.y = mA + mB + iA * rA.x * rA.x + iB * rB.x * rB.x;
    m_linearMass = K.GetInverse();

    // When both bodies have zero inverse inertia, the angular mass stays 0, so the angular solve
    // applies no impulse instead of dividing by zero.
    m_angularMass = iA + iB;
    if (m_angularMass > 0.0f) {
        m_angularMass = 1.0f / m_angularMass;
    }

    if (step.warmStarting) {
        // Last step's impulses are rescaled by step.dtRatio and applied again, so the iterations
        // start near the previous solution.
        m_linearImpulse *= step.dtRatio;
        m_angularImpulse *= step.dtRatio;
        const b2Vec2& P = m_linearImpulse;
        // Body A gets the opposite impulse: its angular part is the moment cross(rA, P) plus the
        // angular friction impulse.
        ApplyImpulseA(-P, -(b2Cross(rA, P) + m_angularImpulse));
        ApplyImpulseB(P, b2Cross(rB, P) + m_angularImpulse);
    } else {
        m_linearImpulse.SetZero();
        m_angularImpulse = 0.0f;
    }
}

void b2FrictionJoint::SolveVelocityConstraints(const b2TimeStep& step) {
    {
        const float32 Cdot = m_bodyB->GetAngularVelocity() - m_bodyA->GetAngularVelocity();
        const float32 oldImpulse = m_angularImpulse;
        const float32 maxImpulse = step.dt * m_maxTorque;
        // The accumulated total is clamped, not this iteration's increment, so later iterations
        // can undo earlier ones. For example, dt = 1/60 and maxTorque = 60 give totals within ±1.
        m_angularImpulse =
            b2Clamp(m_angularImpulse - m_angularMass * Cdot, -maxImpulse, maxImpulse);
        const float32 impulse = m_angularImpulse - oldImpulse;
        ApplyImpulseA(b2Vec2(), -impulse);
        ApplyImpulseB(b2Vec2(), impulse);
    }

    const b2Vec2 rA = OffsetA(m_localAnchorA);
    const b2Vec2 rB = OffsetB(m_localAnchorB);
    const b2Vec2 Cdot = m_bodyB->GetLinearVelocity() + b2Cross(m_bodyB->GetAngularVelocity(), rB) -
                        m_bodyA->GetLinearVelocity() - b2Cross(m_bodyA->GetAngularVelocity(), rA);

    const b2Vec2 oldImpulse = m_linearImpulse;
    m_linearImpulse += -b2Mul(m_linearMass, Cdot);
    const float32 maxImpulse = step.dt * m_maxForce;
    // The vector's length is clamped, not each component, so the direction is kept. For example,
    // (3, 4) with maxImpulse 1 becomes (0.6, 0.8).
    if (m_linearImpulse.LengthSquared() > maxImpulse * maxImpulse) {
        m_linearImpulse.Normalize();
        m_linearImpulse *= maxImpulse;
    }
    // Only the change is applied, because earlier iterations already applied the old total.
    const b2Vec2 impulse = m_linearImpulse - oldImpulse;

    ApplyImpulseA(-impulse, -b2Cross(rA, impulse));
    ApplyImpulseB(impulse, b2Cross(rB, impulse));
}

bool b2FrictionJoint::SolvePositionConstraints(float32 /*baumgarte*/) {
    return true;
}
