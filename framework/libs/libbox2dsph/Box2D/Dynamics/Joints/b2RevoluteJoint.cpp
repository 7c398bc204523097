#include "Box2D/Dynamics/Joints/b2RevoluteJoint.h"

#include "Box2D/Dynamics/Joints/b2JointCoordinate.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// Point constraint: C = pB - pA, Cdot = vB + cross(wB, rB) - vA - cross(wA, rA),
// J = [-I -skew(rA) I skew(rB)]. Limit and motor: Cdot = wB - wA, J = [0 -1 0 1].
// The point and an active limit are solved together as one 3-by-3 block.

void b2RevoluteJointDef::Initialize(b2Body* a, b2Body* b, const b2Vec2& anchor) {
    bodyA = a;
    bodyB = b;
    localAnchorA = b2MulT(a->GetTransform(), anchor);
    localAnchorB = b2MulT(b->GetTransform(), anchor);
    referenceAngle = b->GetAngle() - a->GetAngle();
}

b2RevoluteJoint::b2RevoluteJoint(const b2RevoluteJointDef* def)
    : b2Joint(def),
      m_localAnchor1(def->localAnchorA),
      m_localAnchor2(def->localAnchorB),
      m_enableMotor(def->enableMotor),
      m_maxMotorTorque(def->maxMotorTorque),
      m_motorSpeed(def->motorSpeed),
      m_enableLimit(def->enableLimit),
      m_referenceAngle(def->referenceAngle),
      m_lowerAngle(def->lowerAngle),
      m_upperAngle(def->upperAngle) {
    b2Assert((def->bodyA->IsMovedByForces() || def->bodyB->IsMovedByForces()) &&
             "a revolute joint needs a body that forces move");
    CheckAnchors({def->localAnchorA, def->localAnchorB});
    CheckSettings({def->referenceAngle, def->lowerAngle, def->upperAngle, def->motorSpeed,
                   def->maxMotorTorque});
    CheckReferenceAngle(def->referenceAngle);
}

b2Vec2 b2RevoluteJoint::GetAnchorA() const {
    return m_bodyA->GetWorldPoint(m_localAnchor1);
}

b2Vec2 b2RevoluteJoint::GetAnchorB() const {
    return m_bodyB->GetWorldPoint(m_localAnchor2);
}

b2Vec2 b2RevoluteJoint::GetReactionForce(float32 inv_dt) const {
    return inv_dt * b2Vec2(m_impulse.x, m_impulse.y);
}

float32 b2RevoluteJoint::GetReactionTorque(float32 inv_dt) const {
    return inv_dt * m_impulse.z;
}

float32 b2RevoluteJoint::GetJointAngle() const {
    return m_bodyB->GetAngle() - m_bodyA->GetAngle() - m_referenceAngle;
}

void b2RevoluteJoint::InitVelocityConstraints(const b2TimeStep& step) {
    CacheBodyProperties();
    const b2Vec2 r1 = OffsetA(m_localAnchor1);
    const b2Vec2 r2 = OffsetB(m_localAnchor2);
    const float32 m1 = m_invMassA, m2 = m_invMassB;
    const float32 i1 = m_invIA, i2 = m_invIB;

    m_mass.col1.x = m1 + m2 + r1.y * r1.y * i1 + r2.y * r2.y * i2;
    m_mass.col2.x = -r1.y * r1.x * i1 - r2.y * r2.x * i2;
    m_mass.col3.x = -r1.y * i1 - r2.y * i2;
    m_mass.col1.y = m_mass.col2.x;
    m_mass.col2.y = m1 + m2 + r1.x * r1.x * i1 + r2.x * r2.x * i2;
    m_mass.col3.y = r1.x * i1 + r2.x * i2;
    m_mass.col1.z = m_mass.col3.x;
    m_mass.col2.z = m_mass.col3.y;
    m_mass.col3.z = i1 + i2;

    // When neither body turns (a static body and a particle, say), a motor or limit has nothing
    // to act on: both rest for the step and only the point holds.
    m_turns = i1 + i2 > 0.0f;
    m_motorMass = m_turns ? 1.0f / (i1 + i2) : 0.0f;

    if (!m_enableMotor || !m_turns) {
        m_motorImpulse = 0.0f;
    }

    if (m_enableLimit && m_turns) {
        m_limitState = b2UpdateLimitState(m_limitState, GetJointAngle(), m_lowerAngle, m_upperAngle,
                                          2.0f * b2_angularSlop, &m_impulse.z);
    } else {
        m_limitState = e_inactiveLimit;
    }

    if (step.warmStarting) {
        // The impulses of the last step, scaled to this step's length.
        m_impulse *= step.dtRatio;
        m_motorImpulse *= step.dtRatio;

        const b2Vec2 P(m_impulse.x, m_impulse.y);
        const float32 L = m_motorImpulse + m_impulse.z;
        ApplyImpulseA(-P, -(b2Cross(r1, P) + L));
        ApplyImpulseB(P, b2Cross(r2, P) + L);
    } else {
        m_impulse.SetZero();
        m_motorImpulse = 0.0f;
    }
}

void b2RevoluteJoint::SolveVelocityConstraints(const b2TimeStep& step) {
    if (m_enableMotor && m_turns && m_limitState != e_equalLimits) {
        const float32 speed = m_bodyB->GetAngularVelocity() - m_bodyA->GetAngularVelocity();
        const float32 impulse = b2SolveMotor(speed, m_motorSpeed, m_motorMass,
                                             step.dt * m_maxMotorTorque, &m_motorImpulse);
        ApplyImpulseA(b2Vec2(), -impulse);
        ApplyImpulseB(b2Vec2(), impulse);
    }

    const b2Vec2 r1 = OffsetA(m_localAnchor1);
    const b2Vec2 r2 = OffsetB(m_localAnchor2);
    const b2Vec2 Cdot1 = m_bodyB->GetLinearVelocity() + b2Cross(m_bodyB->GetAngularVelocity(), r2) -
                         m_bodyA->GetLinearVelocity() - b2Cross(m_bodyA->GetAngularVelocity(), r1);

    b2Vec3 impulse;
    if (m_enableLimit && m_limitState != e_inactiveLimit) {
        const float32 Cdot2 = m_bodyB->GetAngularVelocity() - m_bodyA->GetAngularVelocity();
        impulse = m_mass.Solve33(-b2Vec3(Cdot1.x, Cdot1.y, Cdot2));

        const float32 newLimitImpulse = m_impulse.z + impulse.z;
        const bool wouldPull = (m_limitState == e_atLowerLimit && newLimitImpulse < 0.0f) ||
                               (m_limitState == e_atUpperLimit && newLimitImpulse > 0.0f);
        if (wouldPull) {
            // A one-sided limit only pushes: drop its accumulated impulse and solve the point
            // alone, allowing for the limit impulse being taken back.
            const b2Vec2 rhs = -Cdot1 + m_impulse.z * b2Vec2(m_mass.col3.x, m_mass.col3.y);
            const b2Vec2 reduced = m_mass.Solve22(rhs);
            impulse.Set(reduced.x, reduced.y, -m_impulse.z);
            m_impulse.x += reduced.x;
            m_impulse.y += reduced.y;
            m_impulse.z = 0.0f;
        } else {
            m_impulse += impulse;
        }
    } else {
        const b2Vec2 pointImpulse = m_mass.Solve22(-Cdot1);
        impulse.Set(pointImpulse.x, pointImpulse.y, 0.0f);
        m_impulse.x += pointImpulse.x;
        m_impulse.y += pointImpulse.y;
    }

    const b2Vec2 P(impulse.x, impulse.y);
    ApplyImpulseA(-P, -(b2Cross(r1, P) + impulse.z));
    ApplyImpulseB(P, b2Cross(r2, P) + impulse.z);
}

bool b2RevoluteJoint::SolvePositionConstraints(float32 /*baumgarte*/) {
    float32 angularError = 0.0f;
    if (m_enableLimit && m_limitState != e_inactiveLimit) {
        const b2LimitCorrection limit =
            b2CorrectLimit(m_limitState, GetJointAngle(), m_lowerAngle, m_upperAngle,
                           b2_angularSlop, b2_maxAngularCorrection);
        angularError = limit.error;
        const float32 limitImpulse = -m_motorMass * limit.C;
        MoveA(b2Vec2(), -limitImpulse);
        MoveB(b2Vec2(), limitImpulse);
        SynchronizeTransforms();
    }

    const b2Vec2 r1 = OffsetA(m_localAnchor1);
    const b2Vec2 r2 = OffsetB(m_localAnchor2);
    b2Vec2 C = m_bodyB->GetWorldCenter() + r2 - m_bodyA->GetWorldCenter() - r1;
    const float32 positionError = C.Length();

    const float32 invMass1 = m_invMassA, invMass2 = m_invMassB;
    const float32 invI1 = m_invIA, invI2 = m_invIB;

    // A large separation is first halved as between two particles, without rotation, where the
    // linearised rotational terms would overshoot. Heavy bodies make k small but never zero, so
    // it is compared with zero: a body of 1e7 kg is moved as a light one is. With neither body
    // moving (one made static, the other kinematic) there is nothing to halve.
    const float32 allowedStretch = 10.0f * b2_linearSlop;
    const float32 k = invMass1 + invMass2;
    if (C.LengthSquared() > allowedStretch * allowedStretch && k > 0.0f) {
        const b2Vec2 impulse = (1.0f / k) * (-C);
        const float32 beta = 0.5f;
        MoveA(-beta * impulse, 0.0f);
        MoveB(beta * impulse, 0.0f);
        C = m_bodyB->GetWorldCenter() + r2 - m_bodyA->GetWorldCenter() - r1;
    }

    b2Mat22 K;
    K.col1.x = invMass1 + invMass2 + invI1 * r1.y * r1.y + invI2 * r2.y * r2.y;
    K.col2.x = -invI1 * r1.x * r1.y - invI2 * r2.x * r2.y;
    K.col1.y = K.col2.x;
    K.col2.y = invMass1 + invMass2 + invI1 * r1.x * r1.x + invI2 * r2.x * r2.x;
    const b2Vec2 impulse = K.Solve(-C);

    MoveA(-impulse, -b2Cross(r1, impulse));
    MoveB(impulse, b2Cross(r2, impulse));
    SynchronizeTransforms();

    return positionError <= b2_linearSlop && angularError <= b2_angularSlop;
}
