#include "Box2D/Dynamics/Joints/b2SliderJoint.h"

#include <cmath>

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

namespace {
// How far from 1 an axis's length may lie: far above the rounding of a normalised or turned unit
// vector (a few b2_epsilon), far below a length given for another purpose.
constexpr float32 k_axisLengthTolerance = 1.0e-3f;
}  // namespace

void b2SliderJoint::CheckAxis(const b2Vec2& axis) {
    // The solvers take the axis and its perpendicular as they are: any other length scales the
    // translation, its limits and the motor's speed, and lengths like 1e30 overflow the lever
    // arms and turn the bodies into NaN. A zero axis has no direction.
    b2Assert(std::fabs(axis.Length() - 1.0f) <= k_axisLengthTolerance &&
             "a prismatic or line joint's axis must be a unit vector");
}

b2Vec2 b2SliderJoint::GetAnchorA() const {
    return m_bodyA->GetWorldPoint(m_localAnchor1);
}

b2Vec2 b2SliderJoint::GetAnchorB() const {
    return m_bodyB->GetWorldPoint(m_localAnchor2);
}

b2Vec2 b2SliderJoint::UpdateAxes() {
    const b2Vec2 r1 = OffsetA(m_localAnchor1);
    const b2Vec2 r2 = OffsetB(m_localAnchor2);
    const b2Vec2 d = m_bodyB->GetWorldCenter() + r2 - m_bodyA->GetWorldCenter() - r1;
    m_axes.Set(m_bodyA->GetTransform().R, m_localXAxis1, m_localYAxis1, d, r1, r2);
    return d;
}

b2Vec3 b2SliderJoint::LinearMass() const {
    const float32 m1 = m_invMassA, m2 = m_invMassB;
    const float32 i1 = m_invIA, i2 = m_invIB;
    const float32 s1 = m_axes.s1, s2 = m_axes.s2, a1 = m_axes.a1, a2 = m_axes.a2;

    return b2Vec3(m1 + m2 + i1 * s1 * s1 + i2 * s2 * s2, i1 * s1 * a1 + i2 * s2 * a2,
                  m1 + m2 + i1 * a1 * a1 + i2 * a2 * a2);
}

void b2SliderJoint::InitAxialRow(const b2Vec2& d, float32 axialMass, float32* limitImpulse) {
    m_motorMass = axialMass > b2_epsilon ? 1.0f / axialMass : 0.0f;

    if (m_enableLimit) {
        m_limitState = b2UpdateLimitState(m_limitState, b2Dot(m_axes.axis, d), m_lowerTranslation,
                                          m_upperTranslation, 2.0f * b2_linearSlop, limitImpulse);
    } else {
        m_limitState = e_inactiveLimit;
    }

    if (!m_enableMotor) {
        m_motorImpulse = 0.0f;
    }
}

float32 b2SliderJoint::SolveMotor(const b2TimeStep& step) {
    return b2SolveMotor(m_axes.AxialSpeed(*m_bodyA, *m_bodyB), m_motorSpeed, m_motorMass,
                        step.dt * m_maxMotorForce, &m_motorImpulse);
}

float32 b2SliderJoint::ClampLimitImpulse(float32 limitImpulse) const {
    if (m_limitState == e_atLowerLimit) {
        return b2Max(limitImpulse, 0.0f);
    }
    if (m_limitState == e_atUpperLimit) {
        return b2Min(limitImpulse, 0.0f);
    }
    return limitImpulse;
}

b2LimitCorrection b2SliderJoint::CorrectLimit(const b2Vec2& d) const {
    return m_enableLimit ? b2CorrectTranslationLimit(b2Dot(m_axes.axis, d), m_lowerTranslation,
                                                     m_upperTranslation)
                         : b2LimitCorrection();
}

b2Vec2 b2SliderJoint::ReactionForce(float32 inv_dt, float32 perpendicularImpulse,
                                    float32 limitImpulse) const {
    return inv_dt *
           (perpendicularImpulse * m_axes.perp + (m_motorImpulse + limitImpulse) * m_axes.axis);
}
