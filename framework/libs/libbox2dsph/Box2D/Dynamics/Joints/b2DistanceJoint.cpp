/*
 * Keeps two body anchors at a set distance, either rigidly or as a spring. InitVelocityConstraints
 * finds the direction between the anchors, the effective mass and, for a spring, the softness
 * terms, then warm starts. SolveVelocityConstraints applies impulses along that direction.
 * SolvePositionConstraints then corrects rigid joints only.
 */
#include "Box2D/Dynamics/Joints/b2DistanceJoint.h"

#include "Box2D/Dynamics/Joints/b2SoftConstraint.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// C = |pB - pA| - length, u = (pB - pA) / |pB - pA|,
// Cdot = dot(u, vB + cross(wB, rB) - vA - cross(wA, rA)), J = [-u -cross(rA, u) u cross(rB, u)].

void b2DistanceJointDef::Initialize(b2Body* a, b2Body* b, const b2Vec2& anchorA,
                                    const b2Vec2& anchorB) {
    bodyA = a;
    bodyB = b;
    // Storing the anchors in local frames makes them follow their bodies, and taking the current
    // distance as the length starts the joint at rest.
    localAnchorA = b2MulT(a->GetTransform(), anchorA);
    localAnchorB = b2MulT(b->GetTransform(), anchorB);
    length = b2Distance(anchorA, anchorB);
}

b2DistanceJoint::b2DistanceJoint(const b2DistanceJointDef* def)
    : b2Joint(def),
      m_localAnchor1(def->localAnchorA),
      m_localAnchor2(def->localAnchorB),
      m_frequencyHz(def->frequencyHz),
      m_dampingRatio(def->dampingRatio),
      m_length(def->length) {
    // The anchors, length and spring settings are checked at construction, and the frequency must
    // not exceed b2_maxSpringFrequency.
    CheckAnchors({def->localAnchorA, def->localAnchorB});
    CheckSettings({def->length, def->frequencyHz, def->dampingRatio});
    b2Assert(def->frequencyHz <= b2_maxSpringFrequency &&
             "a distance joint's frequency must be at most b2_maxSpringFrequency");
}

b2Vec2 b2DistanceJoint::GetAnchorA() const {
    return m_bodyA->GetWorldPoint(m_localAnchor1);
}

b2Vec2 b2DistanceJoint::GetAnchorB() const {
    return m_bodyB->GetWorldPoint(m_localAnchor2);
}

b2Vec2 b2DistanceJoint::GetReactionForce(float32 inv_dt) const {
    // The accumulated impulse acts only along m_u, so dividing it by the step gives the force.
    return (inv_dt * m_impulse) * m_u;
}

float32 b2DistanceJoint::GetReactionTorque(float32 /*inv_dt*/) const {
    // The joint passes only a force along the anchor line, so it reports no reaction torque.
    return 0.0f;
}

void b2DistanceJoint::InitVelocityConstraints(const b2TimeStep& step) {
    CacheBodyProperties();
    const b2Vec2 r1 = OffsetA(m_localAnchor1);
    const b2Vec2 r2 = OffsetB(m_localAnchor2);
    m_u = m_bodyB->GetWorldCenter() + r2 - m_bodyA->GetWorldCenter() - r1;

    // Anchors that (nearly) meet have no direction to push along.
    const float32 length = m_u.Length();
    // With a zero direction, every impulse below is zero and the joint does nothing.
    if (length > b2_linearSlop) {
        m_u *= 1.0f / length;
    } else {
        m_u.SetZero();
    }

    const float32 cr1u = b2Cross(r1, m_u);
    const float32 cr2u = b2Cross(r2, m_u);
    // Inverse mass along u, including each body's rotation about its anchor.
    const float32 invMass = m_invMassA + m_invIA * cr1u * cr1u + m_invMassB + m_invIB * cr2u * cr2u;
    // A zero inverse mass, as when neither body can move, leaves m_mass at zero, so no impulse is
    // applied.
    m_mass = invMass != 0.0f ? 1.0f / invMass : 0.0f;

    if (m_frequencyHz > 0.0f) {
        const b2SoftConstraint soft =
            b2SoftConstraint::Of(m_mass, m_frequencyHz, m_dampingRatio, step.dt);
        m_gamma = soft.gamma;
        // Example: stretched 0.1 beyond the length, the bias is positive, the impulse is negative,
        // and B is pulled back towards A.
        m_bias = (length - m_length) * soft.beta;
        const float32 softInvMass = invMass + m_gamma;
        // Adding gamma to the inverse mass softens the constraint into a spring-damper.
        m_mass = softInvMass != 0.0f ? 1.0f / softInvMass : 0.0f;
    }

    if (step.warmStarting) {
        // dtRatio rescales the previous step's impulse to the new step length.
        m_impulse *= step.dtRatio;
        const b2Vec2 P = m_impulse * m_u;
        ApplyImpulseA(-P, -b2Cross(r1, P));
        ApplyImpulseB(P, b2Cross(r2, P));
    } else {
        m_impulse = 0.0f;
    }
}

void b2DistanceJoint::SolveVelocityConstraints(const b2TimeStep& /*step*/) {
    const b2Vec2 r1 = OffsetA(m_localAnchor1);
    const b2Vec2 r2 = OffsetB(m_localAnchor2);
    const b2Vec2 v1 = m_bodyA->GetLinearVelocity() + b2Cross(m_bodyA->GetAngularVelocity(), r1);
    const b2Vec2 v2 = m_bodyB->GetLinearVelocity() + b2Cross(m_bodyB->GetAngularVelocity(), r2);
    const float32 Cdot = b2Dot(m_u, v2 - v1);

    const float32 impulse = -m_mass * (Cdot + m_bias + m_gamma * m_impulse);
    m_impulse += impulse;

    const b2Vec2 P = impulse * m_u;
    ApplyImpulseA(-P, -b2Cross(r1, P));
    ApplyImpulseB(P, b2Cross(r2, P));
}

bool b2DistanceJoint::SolvePositionConstraints(float32 /*baumgarte*/) {
    // A spring joint has no position pass and reports itself as settled.
    if (m_frequencyHz > 0.0f) {
        return true;
    }

    const b2Vec2 r1 = OffsetA(m_localAnchor1);
    const b2Vec2 r2 = OffsetB(m_localAnchor2);
    b2Vec2 d = m_bodyB->GetWorldCenter() + r2 - m_bodyA->GetWorldCenter() - r1;

    const float32 length = d.Normalize();
    // The clamp limits how far one iteration can move the bodies.
    const float32 C = b2Clamp(length - m_length, -b2_maxLinearCorrection, b2_maxLinearCorrection);

    m_u = d;
    const b2Vec2 P = (-m_mass * C) * m_u;
    MoveA(-P, -b2Cross(r1, P));
    MoveB(P, b2Cross(r2, P));
    SynchronizeTransforms();

    // The joint counts as converged once its error is below the linear slop.
    return b2Abs(C) < b2_linearSlop;
}
