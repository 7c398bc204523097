/*
 * Implements the gear joint, which ties one coupled joint's coordinate to the other's through
 * m_ratio. The constructor records which kind each coupled joint is, copies its body-B anchor and
 * stores m_constant from the current coordinates. Each step, InitVelocityConstraints builds a
 * one-row Jacobian and its effective mass from the two kinds and warm-starts the impulse. The
 * velocity iterations drive the Jacobian's rate to zero with no bound. The position iterations
 * push the coordinates back toward m_constant, reusing that Jacobian and mass, and rebuild the
 * transforms.
 */
#include "Box2D/Dynamics/Joints/b2GearJoint.h"

#include "Box2D/Dynamics/Joints/b2PrismaticJoint.h"
#include "Box2D/Dynamics/Joints/b2RevoluteJoint.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// C = constant - (coordinate1 + ratio * coordinate2). A revolute coordinate's rate is its
// body's angular velocity; a prismatic one's is dot(axis, v) + w cross(r, axis), the axis
// fixed in the static ground body.

namespace {

bool IsCoupleable(const b2Joint* joint) {
    // A null pointer or any other kind of joint fails this test, which the constructor asserts.
    return joint != nullptr &&
           (joint->GetType() == e_revoluteJoint || joint->GetType() == e_prismaticJoint);
}

}  // namespace

void b2GearJointDef::Initialize(b2Joint* j1, b2Joint* j2, float32 r) {
    joint1 = j1;
    joint2 = j2;
    // The gear joins the coupled joints' moving bodies; the constructor asserts this match.
    bodyA = j1->GetBodyB();
    bodyB = j2->GetBodyB();
    ratio = r;
}

b2GearJoint::b2GearJoint(const b2GearJointDef* def) : b2Joint(def), m_ratio(def->ratio) {
    b2Assert(IsCoupleable(def->joint1) && IsCoupleable(def->joint2) &&
             "a gear joint must couple two revolute or prismatic joints");
    CheckSettings({def->ratio});
    // Each coupled joint's body A is taken as its ground, and the prismatic axis is turned by that
    // ground's rotation.
    m_ground1 = def->joint1->GetBodyA();
    m_ground2 = def->joint2->GetBodyA();
    // The coupled joints hold their bodies to static ground and the gear joins those bodies.
    b2Assert(m_ground1->GetType() == b2_staticBody && m_ground2->GetType() == b2_staticBody &&
             "the joints a gear joint couples must hold their bodies B to static bodies A");
    b2Assert(m_bodyA == def->joint1->GetBodyB() && m_bodyB == def->joint2->GetBodyB() &&
             "a gear joint must join the bodies B of the joints it couples");

    // Exactly one pointer of each pair is set here; Coordinate1, Coordinate2 and the solvers
    // branch on which one is non-null.
    if (def->joint1->GetType() == e_revoluteJoint) {
        m_revolute1 = static_cast<b2RevoluteJoint*>(def->joint1);
        m_localAnchor1 = m_revolute1->m_localAnchor2;
    } else {
        m_prismatic1 = static_cast<b2PrismaticJoint*>(def->joint1);
        m_localAnchor1 = m_prismatic1->m_localAnchor2;
    }

    if (def->joint2->GetType() == e_revoluteJoint) {
        m_revolute2 = static_cast<b2RevoluteJoint*>(def->joint2);
        m_localAnchor2 = m_revolute2->m_localAnchor2;
    } else {
        m_prismatic2 = static_cast<b2PrismaticJoint*>(def->joint2);
        m_localAnchor2 = m_prismatic2->m_localAnchor2;
    }

    // This makes C zero at creation. For example, angle1 = 0.5, ratio = 2 and translation2 = 0.25
    // give m_constant = 1.
    m_constant = Coordinate1() + m_ratio * Coordinate2();
}

bool b2GearJoint::Couples(const b2Joint* joint) const {
    return joint == m_revolute1 || joint == m_prismatic1 || joint == m_revolute2 ||
           joint == m_prismatic2;
}

float32 b2GearJoint::Coordinate1() const {
    return m_revolute1 ? m_revolute1->GetJointAngle() : m_prismatic1->GetJointTranslation();
}

float32 b2GearJoint::Coordinate2() const {
    return m_revolute2 ? m_revolute2->GetJointAngle() : m_prismatic2->GetJointTranslation();
}

b2Vec2 b2GearJoint::GetAnchorA() const {
    return m_bodyA->GetWorldPoint(m_localAnchor1);
}

b2Vec2 b2GearJoint::GetAnchorB() const {
    return m_bodyB->GetWorldPoint(m_localAnchor2);
}

b2Vec2 b2GearJoint::GetReactionForce(float32 inv_dt) const {
    // The force uses only body B's linear Jacobian part, which stays zero when joint2 is revolute.
    return inv_dt * (m_impulse * m_J.linearB);
}

float32 b2GearJoint::GetReactionTorque(float32 inv_dt) const {
    const b2Vec2 rB = b2Mul(m_bodyB->GetTransform().R, m_localAnchor2 - m_bodyB->GetLocalCenter());
    const b2Vec2 P = m_impulse * m_J.linearB;
    // The result is body B's angular impulse less the moment of P about body B's centre, scaled by
    // inv_dt.
    return inv_dt * (m_impulse * m_J.angularB - b2Cross(rB, P));
}

void b2GearJoint::InitVelocityConstraints(const b2TimeStep& step) {
    CacheBodyProperties();
    // The Jacobian is reset so that the parts the branches below leave unset stay zero; a revolute
    // side has no linear part.
    m_J = b2Jacobian();
    float32 K = 0.0f;

    if (m_revolute1) {
        m_J.angularA = -1.0f;
        // K sums J M^-1 J^T over both sides. For example, two revolute joints with invIA = 1,
        // invIB = 0.5 and ratio 2 give K = 1 + 4 * 0.5 = 3, so m_mass = 1/3.
        K += m_invIA;
    } else {
        // The prismatic axis is fixed in the ground, so its world direction is the ground's
        // rotation applied to the joint's local axis.
        const b2Vec2 ug = b2Mul(m_ground1->GetTransform().R, m_prismatic1->m_localXAxis1);
        const float32 crug = b2Cross(OffsetA(m_localAnchor1), ug);
        m_J.linearA = -ug;
        m_J.angularA = -crug;
        K += m_invMassA + m_invIA * crug * crug;
    }

    if (m_revolute2) {
        m_J.angularB = -m_ratio;
        K += m_ratio * m_ratio * m_invIB;
    } else {
        const b2Vec2 ug = b2Mul(m_ground2->GetTransform().R, m_prismatic2->m_localXAxis1);
        const float32 crug = b2Cross(OffsetB(m_localAnchor2), ug);
        m_J.linearB = -m_ratio * ug;
        m_J.angularB = -m_ratio * crug;
        K += m_ratio * m_ratio * (m_invMassB + m_invIB * crug * crug);
    }

    // K is 0 when neither body can move along the Jacobian; m_mass = 0 then makes both solves
    // apply nothing.
    m_mass = K > 0.0f ? 1.0f / K : 0.0f;

    if (step.warmStarting) {
        m_impulse *= step.dtRatio;
        ApplyImpulseA(m_impulse * m_J.linearA, m_impulse * m_J.angularA);
        ApplyImpulseB(m_impulse * m_J.linearB, m_impulse * m_J.angularB);
    } else {
        m_impulse = 0.0f;
    }
}

void b2GearJoint::SolveVelocityConstraints(const b2TimeStep& /*step*/) {
    const float32 Cdot = m_J.Compute(m_bodyA->GetLinearVelocity(), m_bodyA->GetAngularVelocity(),
                                     m_bodyB->GetLinearVelocity(), m_bodyB->GetAngularVelocity());
    // No clamp is applied: the gear may use any impulse to keep its rate zero.
    const float32 impulse = m_mass * (-Cdot);
    m_impulse += impulse;

    ApplyImpulseA(impulse * m_J.linearA, impulse * m_J.angularA);
    ApplyImpulseB(impulse * m_J.linearB, impulse * m_J.angularB);
}

bool b2GearJoint::SolvePositionConstraints(float32 /*baumgarte*/) {
    // C is read from the coupled joints' current coordinates, so it sees corrections made earlier
    // in this iteration.
    const float32 C = m_constant - (Coordinate1() + m_ratio * Coordinate2());
    const float32 impulse = m_mass * (-C);

    MoveA(impulse * m_J.linearA, impulse * m_J.angularA);
    MoveB(impulse * m_J.linearB, impulse * m_J.angularB);
    // The sweeps were moved; the transforms are rebuilt so that the coordinates read next match
    // the bodies.
    SynchronizeTransforms();

    // The coupling's error is not measured; it never holds up the other constraints.
    return true;
}
