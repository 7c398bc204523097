#include "Box2D/Dynamics/Joints/b2LineJoint.h"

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

b2LineJoint::b2LineJoint(const b2LineJointDef* def) : b2SliderJoint(def, def->localAxisA) {}

b2Vec2 b2LineJoint::GetReactionForce(float32 inv_dt) const {
    return ReactionForce(inv_dt, m_impulse.x, m_impulse.y);
}

float32 b2LineJoint::GetReactionTorque(float32 /*inv_dt*/) const {
    return 0.0f;
}

void b2LineJoint::ComputeK() {
    const b2Vec3 k = LinearMass();
    m_K.Set(b2Vec2(k.x, k.y), b2Vec2(k.y, k.z));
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
    const b2Vec2 d = UpdateAxes();
    ComputeK();
    InitAxialRow(d, m_K.col2.y, &m_impulse.y);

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
        ApplyImpulse(b2Vec2(0.0f, SolveMotor(step)));
    }

    const float32 Cdot1 = m_axes.PerpendicularSpeed(*m_bodyA, *m_bodyB);
    const float32 k11 = m_K.col1.x;

    b2Vec2 df;
    if (m_enableLimit && m_limitState != e_inactiveLimit) {
        const float32 Cdot2 = m_axes.AxialSpeed(*m_bodyA, *m_bodyB);
        const b2Vec2 f1 = m_impulse;
        m_impulse += m_K.Solve(-b2Vec2(Cdot1, Cdot2));
        m_impulse.y = ClampLimitImpulse(m_impulse.y);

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
    const b2Vec2 d = UpdateAxes();
    const b2LimitCorrection limit = CorrectLimit(d);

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
