#include "Box2D/Dynamics/Joints/b2LineJoint.h"

#include "Box2D/Dynamics/Joints/b2JointCoordinate.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// As the prismatic joint without its angular constraint: with d = pB - pA and the axis a and
// perpendicular p fixed in body A, C1 = dot(p, d), J = [-p -cross(d + rA, p) p cross(rB, p)];
// limit and motor along a, J = [-a -cross(d + rA, a) a cross(rB, a)].
// The perpendicular and an active limit are solved together as one 2-by-2 block.

void b2LineJointDef::Initialize(b2Body* a, b2Body* b, const b2Vec2& anchor, const b2Vec2& axis) {
    bodyA = a;
    bodyB = b;
    localAnchorA = b2MulT(a->GetTransform(), anchor);
    localAnchorB = b2MulT(b->GetTransform(), anchor);
    localAxisA = b2MulT(a->GetTransform().R, axis);
}

b2LineJoint::b2LineJoint(const b2LineJointDef* def)
    : b2Joint(def),
      m_localAnchor1(def->localAnchorA),
      m_localAnchor2(def->localAnchorB),
      m_localXAxis1(def->localAxisA),
      m_localYAxis1(b2Cross(1.0f, def->localAxisA)),
      m_lowerTranslation(def->lowerTranslation),
      m_upperTranslation(def->upperTranslation),
      m_maxMotorForce(def->maxMotorForce),
      m_motorSpeed(def->motorSpeed),
      m_enableLimit(def->enableLimit),
      m_enableMotor(def->enableMotor) {}

b2Vec2 b2LineJoint::GetAnchorA() const {
    return m_bodyA->GetWorldPoint(m_localAnchor1);
}

b2Vec2 b2LineJoint::GetAnchorB() const {
    return m_bodyB->GetWorldPoint(m_localAnchor2);
}

b2Vec2 b2LineJoint::GetReactionForce(float32 inv_dt) const {
    return inv_dt * (m_impulse.x * m_axes.perp + (m_motorImpulse + m_impulse.y) * m_axes.axis);
}

float32 b2LineJoint::GetReactionTorque(float32 /*inv_dt*/) const {
    return 0.0f;
}

b2Vec2 b2LineJoint::UpdateAxes(const b2Vec2& r1, const b2Vec2& r2) {
    const b2Vec2 d = m_bodyB->GetWorldCenter() + r2 - m_bodyA->GetWorldCenter() - r1;
    m_axes.Set(m_bodyA->GetTransform().R, m_localXAxis1, m_localYAxis1, d, r1, r2);
    return d;
}

void b2LineJoint::ComputeK() {
    const float32 m1 = m_invMassA, m2 = m_invMassB;
    const float32 i1 = m_invIA, i2 = m_invIB;
    const float32 s1 = m_axes.s1, s2 = m_axes.s2, a1 = m_axes.a1, a2 = m_axes.a2;

    const float32 k11 = m1 + m2 + i1 * s1 * s1 + i2 * s2 * s2;
    const float32 k12 = i1 * s1 * a1 + i2 * s2 * a2;
    const float32 k22 = m1 + m2 + i1 * a1 * a1 + i2 * a2 * a2;
    m_K.Set(b2Vec2(k11, k12), b2Vec2(k12, k22));
}

void b2LineJoint::ApplyImpulse(const b2Vec2& impulse) {
    const b2Vec2 P = impulse.x * m_axes.perp + impulse.y * m_axes.axis;
    ApplyImpulseA(-P, -(impulse.x * m_axes.s1 + impulse.y * m_axes.a1));
    ApplyImpulseB(P, impulse.x * m_axes.s2 + impulse.y * m_axes.a2);
}

void b2LineJoint::Move(const b2Vec2& impulse) {
    const b2Vec2 P = impulse.x * m_axes.perp + impulse.y * m_axes.axis;
    MoveA(-P, -(impulse.x * m_axes.s1 + impulse.y * m_axes.a1));
    MoveB(P, impulse.x * m_axes.s2 + impulse.y * m_axes.a2);
    SynchronizeTransforms();
}

void b2LineJoint::InitVelocityConstraints(const b2TimeStep& step) {
    CacheBodyProperties();
    const b2Vec2 d = UpdateAxes(OffsetA(m_localAnchor1), OffsetB(m_localAnchor2));
    ComputeK();

    m_motorMass = m_K.col2.y > b2_epsilon ? 1.0f / m_K.col2.y : 0.0f;

    if (m_enableLimit) {
        m_limitState = b2UpdateLimitState(m_limitState, b2Dot(m_axes.axis, d), m_lowerTranslation,
                                          m_upperTranslation, 2.0f * b2_linearSlop, &m_impulse.y);
    } else {
        m_limitState = e_inactiveLimit;
    }

    if (!m_enableMotor) {
        m_motorImpulse = 0.0f;
    }

    if (step.warmStarting) {
        m_impulse *= step.dtRatio;
        m_motorImpulse *= step.dtRatio;
        ApplyImpulse(m_impulse + b2Vec2(0.0f, m_motorImpulse));
    } else {
        m_impulse.SetZero();
        m_motorImpulse = 0.0f;
    }
}

void b2LineJoint::SolveVelocityConstraints(const b2TimeStep& step) {
    if (m_enableMotor && m_limitState != e_equalLimits) {
        const float32 impulse =
            b2SolveMotor(m_axes.AxialSpeed(*m_bodyA, *m_bodyB), m_motorSpeed, m_motorMass,
                         step.dt * m_maxMotorForce, &m_motorImpulse);
        ApplyImpulse(b2Vec2(0.0f, impulse));
    }

    const float32 Cdot1 = m_axes.PerpendicularSpeed(*m_bodyA, *m_bodyB);
    const float32 k11 = m_K.col1.x;

    b2Vec2 df;
    if (m_enableLimit && m_limitState != e_inactiveLimit) {
        const float32 Cdot2 = m_axes.AxialSpeed(*m_bodyA, *m_bodyB);
        const b2Vec2 f1 = m_impulse;
        m_impulse += m_K.Solve(-b2Vec2(Cdot1, Cdot2));

        if (m_limitState == e_atLowerLimit) {
            m_impulse.y = b2Max(m_impulse.y, 0.0f);
        } else if (m_limitState == e_atUpperLimit) {
            m_impulse.y = b2Min(m_impulse.y, 0.0f);
        }

        // With the limit impulse clamped, the perpendicular one follows:
        // f2(1) = (-Cdot(1) - K(1,2) * (f2(2) - f1(2))) / K(1,1) + f1(1).
        const float32 b = -Cdot1 - (m_impulse.y - f1.y) * m_K.col2.x;
        m_impulse.x = k11 != 0.0f ? b / k11 + f1.x : f1.x;

        df = m_impulse - f1;
    } else {
        df.Set(k11 != 0.0f ? -Cdot1 / k11 : 0.0f, 0.0f);
        m_impulse.x += df.x;
    }
    ApplyImpulse(df);
}

bool b2LineJoint::SolvePositionConstraints(float32 /*baumgarte*/) {
    const b2Vec2 d = UpdateAxes(OffsetA(m_localAnchor1), OffsetB(m_localAnchor2));

    const b2LimitCorrection limit =
        m_enableLimit ? b2CorrectTranslationLimit(b2Dot(m_axes.axis, d), m_lowerTranslation,
                                                  m_upperTranslation)
                      : b2LimitCorrection();

    const float32 C1 = b2Dot(m_axes.perp, d);
    const float32 linearError = b2Max(limit.error, b2Abs(C1));

    ComputeK();
    if (limit.active) {
        Move(m_K.Solve(-b2Vec2(C1, limit.C)));
    } else {
        const float32 k11 = m_K.col1.x;
        Move(b2Vec2(k11 != 0.0f ? -C1 / k11 : 0.0f, 0.0f));
    }

    // Rotation is free: the angular error is always 0.
    return linearError <= b2_linearSlop;
}
