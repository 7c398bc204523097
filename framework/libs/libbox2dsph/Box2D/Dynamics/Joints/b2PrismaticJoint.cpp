#include "Box2D/Dynamics/Joints/b2PrismaticJoint.h"

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// With d = pB - pA, the axis a and its perpendicular p fixed in body A:
// perpendicular constraint C1 = dot(p, d), J = [-p -cross(d + rA, p) p cross(rB, p)];
// angular constraint C2 = angleB - angleA - reference, J = [0 -1 0 1];
// limit and motor along the axis, J = [-a -cross(d + rA, a) a cross(rB, a)].
// The first two and an active limit are solved together as one 3-by-3 block.

void b2PrismaticJointDef::Initialize(b2Body* a, b2Body* b, const b2Vec2& anchor,
                                     const b2Vec2& axis) {
    bodyA = a;
    bodyB = b;
    localAnchorA = b2MulT(a->GetTransform(), anchor);
    localAnchorB = b2MulT(b->GetTransform(), anchor);
    localAxis1 = b2MulT(a->GetTransform().R, axis);
    referenceAngle = b->GetAngle() - a->GetAngle();
}

b2PrismaticJoint::b2PrismaticJoint(const b2PrismaticJointDef* def)
    : b2SliderJoint(def, def->localAxis1), m_refAngle(def->referenceAngle) {
    CheckSettings({def->referenceAngle});
    CheckReferenceAngle(def->referenceAngle);
}

b2Vec2 b2PrismaticJoint::GetReactionForce(float32 inv_dt) const {
    return ReactionForce(inv_dt, m_impulse.x, m_impulse.z);
}

float32 b2PrismaticJoint::GetReactionTorque(float32 inv_dt) const {
    return inv_dt * m_impulse.y;
}

float32 b2PrismaticJoint::GetJointTranslation() const {
    const b2Vec2 d =
        m_bodyB->GetWorldPoint(m_localAnchor2) - m_bodyA->GetWorldPoint(m_localAnchor1);
    return b2Dot(d, m_bodyA->GetWorldVector(m_localXAxis1));
}

void b2PrismaticJoint::ComputeK() {
    const float32 i1 = m_invIA, i2 = m_invIB;
    const float32 s1 = m_axes.s1, s2 = m_axes.s2, a1 = m_axes.a1, a2 = m_axes.a2;

    // The perpendicular and axial rows as for the line joint, and the angular row between them.
    const b2Vec3 linear = LinearMass();
    const float32 k11 = linear.x, k13 = linear.y, k33 = linear.z;
    const float32 k12 = i1 * s1 + i2 * s2;
    const float32 k22 = i1 + i2;
    const float32 k23 = i1 * a1 + i2 * a2;

    m_K.col1.Set(k11, k12, k13);
    m_K.col2.Set(k12, k22, k23);
    m_K.col3.Set(k13, k23, k33);
}

void b2PrismaticJoint::ApplyImpulse(const b2Vec3& impulse) {
    const b2Vec2 P = impulse.x * m_axes.perp + impulse.z * m_axes.axis;
    ApplyImpulseA(-P, -(impulse.x * m_axes.s1 + impulse.y + impulse.z * m_axes.a1));
    ApplyImpulseB(P, impulse.x * m_axes.s2 + impulse.y + impulse.z * m_axes.a2);
}

void b2PrismaticJoint::Move(const b2Vec3& impulse) {
    const b2Vec2 P = impulse.x * m_axes.perp + impulse.z * m_axes.axis;
    MoveA(-P, -(impulse.x * m_axes.s1 + impulse.y + impulse.z * m_axes.a1));
    MoveB(P, impulse.x * m_axes.s2 + impulse.y + impulse.z * m_axes.a2);
    SynchronizeTransforms();
}

void b2PrismaticJoint::InitVelocityConstraints(const b2TimeStep& step) {
    CacheBodyProperties();
    const b2Vec2 d = UpdateAxes();
    ComputeK();
    InitAxialRow(d, m_K.col3.z, &m_impulse.z);

    if (step.warmStarting) {
        m_impulse *= step.dtRatio;
        m_motorImpulse *= step.dtRatio;
        ApplyImpulse(m_impulse + b2Vec3(0.0f, 0.0f, m_motorImpulse));
    } else {
        m_impulse.SetZero();
        m_motorImpulse = 0.0f;
    }
}

void b2PrismaticJoint::SolveVelocityConstraints(const b2TimeStep& step) {
    if (m_enableMotor && m_limitState != e_equalLimits) {
        ApplyImpulse(b2Vec3(0.0f, 0.0f, SolveMotor(step)));
    }

    const b2Vec2 Cdot1(m_axes.PerpendicularSpeed(*m_bodyA, *m_bodyB),
                       m_bodyB->GetAngularVelocity() - m_bodyA->GetAngularVelocity());

    b2Vec3 df;
    if (m_enableLimit && m_limitState != e_inactiveLimit) {
        const float32 Cdot2 = m_axes.AxialSpeed(*m_bodyA, *m_bodyB);
        const b2Vec3 f1 = m_impulse;
        m_impulse += m_K.Solve33(-b2Vec3(Cdot1.x, Cdot1.y, Cdot2));
        m_impulse.z = ClampLimitImpulse(m_impulse.z);

        // With the limit impulse clamped, the other two follow from the 2-by-2 block:
        // f2(1:2) = invK(1:2,1:2) * (-Cdot(1:2) - K(1:2,3) * (f2(3) - f1(3))) + f1(1:2).
        const b2Vec2 b = -Cdot1 - (m_impulse.z - f1.z) * b2Vec2(m_K.col3.x, m_K.col3.y);
        const b2Vec2 f2r = m_K.Solve22(b) + b2Vec2(f1.x, f1.y);
        m_impulse.x = f2r.x;
        m_impulse.y = f2r.y;

        df = m_impulse - f1;
    } else {
        const b2Vec2 df2 = m_K.Solve22(-Cdot1);
        df.Set(df2.x, df2.y, 0.0f);
        m_impulse.x += df.x;
        m_impulse.y += df.y;
    }
    ApplyImpulse(df);
}

bool b2PrismaticJoint::SolvePositionConstraints(float32 /*baumgarte*/) {
    const b2Vec2 d = UpdateAxes();
    const b2LimitCorrection limit = CorrectLimit(d);

    const b2Vec2 C1(b2Dot(m_axes.perp, d), m_bodyB->GetAngle() - m_bodyA->GetAngle() - m_refAngle);
    const float32 linearError = b2Max(limit.error, b2Abs(C1.x));
    const float32 angularError = b2Abs(C1.y);

    ComputeK();
    if (limit.active) {
        Move(m_K.Solve33(-b2Vec3(C1.x, C1.y, limit.C)));
    } else {
        const b2Vec2 impulse = m_K.Solve22(-C1);
        Move(b2Vec3(impulse.x, impulse.y, 0.0f));
    }

    return linearError <= b2_linearSlop && angularError <= b2_angularSlop;
}
