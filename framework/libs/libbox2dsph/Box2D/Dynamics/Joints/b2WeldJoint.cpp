/*
 * Holds two bodies at one shared point and a fixed relative angle, treating the two point rows and
 * the angle row as one 3-by-3 block. InitVelocityConstraints caches body properties, builds the
 * block and warm-starts with the last step's impulses. SolveVelocityConstraints then removes the
 * remaining relative velocity each iteration and adds to m_impulse, which the reaction getters
 * scale by inv_dt. SolvePositionConstraints rebuilds the block for the moved poses and removes the
 * whole error at once, using the inverse masses cached during velocity set-up.
 */
#include "Box2D/Dynamics/Joints/b2WeldJoint.h"

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// Point: C = pB - pA, J = [-I -skew(rA) I skew(rB)]; angle: C = angleB - angleA - reference,
// J = [0 -1 0 1]; both solved together as one 3-by-3 block.

void b2WeldJointDef::Initialize(b2Body* a, b2Body* b, const b2Vec2& anchor) {
    // Both local anchors come from one world point and the reference angle from the present poses,
    // so both errors start at zero.
    bodyA = a;
    bodyB = b;
    localAnchorA = b2MulT(a->GetTransform(), anchor);
    localAnchorB = b2MulT(b->GetTransform(), anchor);
    referenceAngle = b->GetAngle() - a->GetAngle();
}

b2WeldJoint::b2WeldJoint(const b2WeldJointDef* def)
    : b2Joint(def),
      m_localAnchorA(def->localAnchorA),
      m_localAnchorB(def->localAnchorB),
      m_referenceAngle(def->referenceAngle) {
    CheckAnchors({def->localAnchorA, def->localAnchorB});
    CheckSettings({def->referenceAngle});
    CheckReferenceAngle(def->referenceAngle);
}

b2Vec2 b2WeldJoint::GetAnchorA() const {
    return m_bodyA->GetWorldPoint(m_localAnchorA);
}

b2Vec2 b2WeldJoint::GetAnchorB() const {
    return m_bodyB->GetWorldPoint(m_localAnchorB);
}

b2Vec2 b2WeldJoint::GetReactionForce(float32 inv_dt) const {
    return inv_dt * b2Vec2(m_impulse.x, m_impulse.y);
}

float32 b2WeldJoint::GetReactionTorque(float32 inv_dt) const {
    return inv_dt * m_impulse.z;
}

// The block is symmetric, so each off-diagonal entry is copied from its mirror instead of being
// worked out again.
void b2WeldJoint::ComputeMass(const b2Vec2& rA, const b2Vec2& rB) {
    const float32 mA = m_invMassA, mB = m_invMassB;
    const float32 iA = m_invIA, iB = m_invIB;

    m_mass.col1.x = mA + mB + rA.y * rA.y * iA + rB.y * rB.y * iB;
    m_mass.col2.x = -rA.y * rA.x * iA - rB.y * rB.x * iB;
    m_mass.col3.x = -rA.y * iA - rB.y * iB;
    m_mass.col1.y = m_mass.col2.x;
    m_mass.col2.y = mA + mB + rA.x * rA.x * iA + rB.x * rB.x * iB;
    m_mass.col3.y = rA.x * iA + rB.x * iB;
    m_mass.col1.z = m_mass.col3.x;
    m_mass.col2.z = m_mass.col3.y;
    m_mass.col3.z = iA + iB;
}

void b2WeldJoint::InitVelocityConstraints(const b2TimeStep& step) {
    CacheBodyProperties();
    const b2Vec2 rA = OffsetA(m_localAnchorA);
    const b2Vec2 rB = OffsetB(m_localAnchorB);
    ComputeMass(rA, rB);

    if (step.warmStarting) {
        // With a dtRatio of 0.5, half of each of the last step's impulses is applied again.
        m_impulse *= step.dtRatio;
        const b2Vec2 P(m_impulse.x, m_impulse.y);
        ApplyImpulseA(-P, -(b2Cross(rA, P) + m_impulse.z));
        ApplyImpulseB(P, b2Cross(rB, P) + m_impulse.z);
    } else {
        m_impulse.SetZero();
    }
}

void b2WeldJoint::SolveVelocityConstraints(const b2TimeStep& /*step*/) {
    const b2Vec2 rA = OffsetA(m_localAnchorA);
    const b2Vec2 rB = OffsetB(m_localAnchorB);
    const float32 wA = m_bodyA->GetAngularVelocity();
    const float32 wB = m_bodyB->GetAngularVelocity();

    const b2Vec2 Cdot1 = m_bodyB->GetLinearVelocity() + b2Cross(wB, rB) -
                         m_bodyA->GetLinearVelocity() - b2Cross(wA, rA);
    const b2Vec3 impulse = m_mass.Solve33(-b2Vec3(Cdot1.x, Cdot1.y, wB - wA));
    m_impulse += impulse;

    const b2Vec2 P(impulse.x, impulse.y);
    ApplyImpulseA(-P, -(b2Cross(rA, P) + impulse.z));
    ApplyImpulseB(P, b2Cross(rB, P) + impulse.z);
}

bool b2WeldJoint::SolvePositionConstraints(float32 /*baumgarte*/) {
    const b2Vec2 rA = OffsetA(m_localAnchorA);
    const b2Vec2 rB = OffsetB(m_localAnchorB);

    const b2Vec2 C1 = m_bodyB->GetWorldCenter() + rB - m_bodyA->GetWorldCenter() - rA;
    const float32 C2 = m_bodyB->GetAngle() - m_bodyA->GetAngle() - m_referenceAngle;
    // Both errors are measured before the correction, so a true result means the poses were
    // already within slop when this pass began.
    const float32 positionError = C1.Length();
    const float32 angularError = b2Abs(C2);

    // Rebuilt because the anchor offsets turn with the bodies between passes.
    ComputeMass(rA, rB);
    const b2Vec3 impulse = m_mass.Solve33(-b2Vec3(C1.x, C1.y, C2));

    const b2Vec2 P(impulse.x, impulse.y);
    MoveA(-P, -(b2Cross(rA, P) + impulse.z));
    MoveB(P, b2Cross(rB, P) + impulse.z);
    SynchronizeTransforms();

    return positionError <= b2_linearSlop && angularError <= b2_angularSlop;
}
