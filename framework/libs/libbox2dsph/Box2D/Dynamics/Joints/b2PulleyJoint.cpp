#include "Box2D/Dynamics/Joints/b2PulleyJoint.h"

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// Rope: C = constant - length1 - ratio * length2 >= 0,
// Cdot = -dot(u1, v1 + cross(w1, r1)) - ratio * dot(u2, v2 + cross(w2, r2)).
// Each side: C = maxLength - length >= 0, Cdot = -dot(u, v + cross(w, r)).

namespace {

// The unit direction from a ground anchor to a body's anchor, and the rope length between them.
// A rope end at its ground anchor has no direction.
float32 RopeDirection(const b2Vec2& anchor, const b2Vec2& groundAnchor, b2Vec2* u) {
    *u = anchor - groundAnchor;
    const float32 length = u->Length();
    if (length > b2_linearSlop) {
        *u *= 1.0f / length;
    } else {
        u->SetZero();
    }
    return length;
}

// The effective mass of a rope, or of one side, from its inverse. An end made static or too heavy
// after the pulley was made leaves an inverse mass the solver cannot move that rope with, and an
// end made so light that the inverse overflows leaves the rope no mass to pull with: either way
// the rope rests for the step, slack, and forgets its impulse.
float32 RopeMass(float32 inverseMass, b2LimitState* state, float32* impulse) {
    if (inverseMass > b2_epsilon && b2IsValid(inverseMass)) {
        return 1.0f / inverseMass;
    }
    *state = e_inactiveLimit;
    *impulse = 0.0f;
    return 0.0f;
}

// Initialize, which divides by the ratio, and the pulley take only a ratio within its bounds.
void CheckRatio(float32 ratio) {
    b2Assert(ratio > b2_minPulleyRatio && ratio < b2_maxPulleyRatio &&
             "a pulley's ratio must lie between b2_minPulleyRatio and b2_maxPulleyRatio");
}

// A rope's accumulated impulse stays a pull.
float32 ClampPull(float32* accumulated, float32 impulse) {
    const float32 old = *accumulated;
    *accumulated = b2Max(0.0f, old + impulse);
    return *accumulated - old;
}

}  // namespace

void b2PulleyJointDef::Initialize(b2Body* a, b2Body* b, const b2Vec2& groundA,
                                  const b2Vec2& groundB, const b2Vec2& anchorA,
                                  const b2Vec2& anchorB, float32 r) {
    bodyA = a;
    bodyB = b;
    groundAnchorA = groundA;
    groundAnchorB = groundB;
    localAnchorA = b2MulT(a->GetTransform(), anchorA);
    localAnchorB = b2MulT(b->GetTransform(), anchorB);
    lengthA = b2Distance(anchorA, groundA);
    lengthB = b2Distance(anchorB, groundB);
    ratio = r;
    CheckRatio(ratio);
    const float32 C = lengthA + ratio * lengthB;
    maxLengthA = C - ratio * b2_minPulleyLength;
    maxLengthB = (C - b2_minPulleyLength) / ratio;
}

b2PulleyJoint::b2PulleyJoint(const b2PulleyJointDef* def)
    : b2Joint(def),
      m_groundAnchor1(def->groundAnchorA),
      m_groundAnchor2(def->groundAnchorB),
      m_localAnchor1(def->localAnchorA),
      m_localAnchor2(def->localAnchorB),
      m_constant(def->lengthA + def->ratio * def->lengthB),
      m_ratio(def->ratio) {
    b2Assert(def->bodyA->IsMovedByForces() && def->bodyB->IsMovedByForces() &&
             "both ends of a pulley must be bodies that forces move");
    CheckAnchors({def->groundAnchorA, def->groundAnchorB, def->localAnchorA, def->localAnchorB});
    CheckSettings({def->lengthA, def->maxLengthA, def->lengthB, def->maxLengthB, def->ratio});
    CheckRatio(def->ratio);
    // The solver needs each rope's effective inverse mass above b2_epsilon, and a rope pulling
    // through its end's centre has no more than the end's inverse mass.
    CacheBodyProperties();
    b2Assert(m_invMassA > b2_epsilon && m_invMassB > b2_epsilon &&
             "each end of a pulley must have an inverse mass above b2_epsilon");
    m_maxLength1 = b2Min(def->maxLengthA, m_constant - m_ratio * b2_minPulleyLength);
    m_maxLength2 = b2Min(def->maxLengthB, (m_constant - b2_minPulleyLength) / m_ratio);
}

b2Vec2 b2PulleyJoint::GetAnchorA() const {
    return m_bodyA->GetWorldPoint(m_localAnchor1);
}

b2Vec2 b2PulleyJoint::GetAnchorB() const {
    return m_bodyB->GetWorldPoint(m_localAnchor2);
}

b2Vec2 b2PulleyJoint::GetReactionForce(float32 inv_dt) const {
    return (inv_dt * m_impulse) * m_u2;
}

float32 b2PulleyJoint::GetReactionTorque(float32 /*inv_dt*/) const {
    return 0.0f;
}

void b2PulleyJoint::InitVelocityConstraints(const b2TimeStep& step) {
    CacheBodyProperties();
    const b2Vec2 r1 = OffsetA(m_localAnchor1);
    const b2Vec2 r2 = OffsetB(m_localAnchor2);
    const float32 length1 = RopeDirection(m_bodyA->GetWorldCenter() + r1, m_groundAnchor1, &m_u1);
    const float32 length2 = RopeDirection(m_bodyB->GetWorldCenter() + r2, m_groundAnchor2, &m_u2);

    // A slack rope or side does not pull and forgets its impulse.
    if (m_constant - length1 - m_ratio * length2 > 0.0f) {
        m_state = e_inactiveLimit;
        m_impulse = 0.0f;
    } else {
        m_state = e_atUpperLimit;
    }
    if (length1 < m_maxLength1) {
        m_limitState1 = e_inactiveLimit;
        m_limitImpulse1 = 0.0f;
    } else {
        m_limitState1 = e_atUpperLimit;
    }
    if (length2 < m_maxLength2) {
        m_limitState2 = e_inactiveLimit;
        m_limitImpulse2 = 0.0f;
    } else {
        m_limitState2 = e_atUpperLimit;
    }

    const float32 cr1u1 = b2Cross(r1, m_u1);
    const float32 cr2u2 = b2Cross(r2, m_u2);
    m_limitMass1 = m_invMassA + m_invIA * cr1u1 * cr1u1;
    m_limitMass2 = m_invMassB + m_invIB * cr2u2 * cr2u2;
    m_pulleyMass = m_limitMass1 + m_ratio * m_ratio * m_limitMass2;
    m_limitMass1 = RopeMass(m_limitMass1, &m_limitState1, &m_limitImpulse1);
    m_limitMass2 = RopeMass(m_limitMass2, &m_limitState2, &m_limitImpulse2);
    m_pulleyMass = RopeMass(m_pulleyMass, &m_state, &m_impulse);

    if (step.warmStarting) {
        m_impulse *= step.dtRatio;
        m_limitImpulse1 *= step.dtRatio;
        m_limitImpulse2 *= step.dtRatio;

        const b2Vec2 P1 = -(m_impulse + m_limitImpulse1) * m_u1;
        const b2Vec2 P2 = (-m_ratio * m_impulse - m_limitImpulse2) * m_u2;
        ApplyImpulseA(P1, b2Cross(r1, P1));
        ApplyImpulseB(P2, b2Cross(r2, P2));
    } else {
        m_impulse = 0.0f;
        m_limitImpulse1 = 0.0f;
        m_limitImpulse2 = 0.0f;
    }
}

void b2PulleyJoint::SolveVelocityConstraints(const b2TimeStep& /*step*/) {
    const b2Vec2 r1 = OffsetA(m_localAnchor1);
    const b2Vec2 r2 = OffsetB(m_localAnchor2);
    const auto anchorVelocityA = [&] {
        return m_bodyA->GetLinearVelocity() + b2Cross(m_bodyA->GetAngularVelocity(), r1);
    };
    const auto anchorVelocityB = [&] {
        return m_bodyB->GetLinearVelocity() + b2Cross(m_bodyB->GetAngularVelocity(), r2);
    };

    if (m_state == e_atUpperLimit) {
        const float32 Cdot =
            -b2Dot(m_u1, anchorVelocityA()) - m_ratio * b2Dot(m_u2, anchorVelocityB());
        const float32 impulse = ClampPull(&m_impulse, m_pulleyMass * (-Cdot));

        const b2Vec2 P1 = -impulse * m_u1;
        const b2Vec2 P2 = (-m_ratio * impulse) * m_u2;
        ApplyImpulseA(P1, b2Cross(r1, P1));
        ApplyImpulseB(P2, b2Cross(r2, P2));
    }

    if (m_limitState1 == e_atUpperLimit) {
        const float32 Cdot = -b2Dot(m_u1, anchorVelocityA());
        const float32 impulse = ClampPull(&m_limitImpulse1, -m_limitMass1 * Cdot);
        const b2Vec2 P1 = -impulse * m_u1;
        ApplyImpulseA(P1, b2Cross(r1, P1));
    }

    if (m_limitState2 == e_atUpperLimit) {
        const float32 Cdot = -b2Dot(m_u2, anchorVelocityB());
        const float32 impulse = ClampPull(&m_limitImpulse2, -m_limitMass2 * Cdot);
        const b2Vec2 P2 = -impulse * m_u2;
        ApplyImpulseB(P2, b2Cross(r2, P2));
    }
}

bool b2PulleyJoint::SolvePositionConstraints(float32 /*baumgarte*/) {
    // Each correction leaves the slop as slack, so a taut rope stays taut.
    const auto correction = [](float32 C) {
        return b2Clamp(C + b2_linearSlop, -b2_maxLinearCorrection, 0.0f);
    };
    float32 linearError = 0.0f;

    if (m_state == e_atUpperLimit) {
        const b2Vec2 r1 = OffsetA(m_localAnchor1);
        const b2Vec2 r2 = OffsetB(m_localAnchor2);
        const float32 length1 =
            RopeDirection(m_bodyA->GetWorldCenter() + r1, m_groundAnchor1, &m_u1);
        const float32 length2 =
            RopeDirection(m_bodyB->GetWorldCenter() + r2, m_groundAnchor2, &m_u2);

        const float32 C = m_constant - length1 - m_ratio * length2;
        linearError = b2Max(linearError, -C);
        const float32 impulse = -m_pulleyMass * correction(C);

        const b2Vec2 P1 = -impulse * m_u1;
        const b2Vec2 P2 = (-m_ratio * impulse) * m_u2;
        MoveA(P1, b2Cross(r1, P1));
        MoveB(P2, b2Cross(r2, P2));
        SynchronizeTransforms();
    }

    if (m_limitState1 == e_atUpperLimit) {
        const b2Vec2 r1 = OffsetA(m_localAnchor1);
        const float32 length1 =
            RopeDirection(m_bodyA->GetWorldCenter() + r1, m_groundAnchor1, &m_u1);

        const float32 C = m_maxLength1 - length1;
        linearError = b2Max(linearError, -C);
        const float32 impulse = -m_limitMass1 * correction(C);

        const b2Vec2 P1 = -impulse * m_u1;
        MoveA(P1, b2Cross(r1, P1));
        SynchronizeTransforms();
    }

    if (m_limitState2 == e_atUpperLimit) {
        const b2Vec2 r2 = OffsetB(m_localAnchor2);
        const float32 length2 =
            RopeDirection(m_bodyB->GetWorldCenter() + r2, m_groundAnchor2, &m_u2);

        const float32 C = m_maxLength2 - length2;
        linearError = b2Max(linearError, -C);
        const float32 impulse = -m_limitMass2 * correction(C);

        const b2Vec2 P2 = -impulse * m_u2;
        MoveB(P2, b2Cross(r2, P2));
        SynchronizeTransforms();
    }

    return linearError < b2_linearSlop;
}
