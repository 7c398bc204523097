#include "Box2D/Dynamics/Joints/b2MouseJoint.h"

#include "Box2D/Dynamics/Joints/b2SoftConstraint.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// C = pB - target, Cdot = vB + cross(wB, rB), solved softly:
// impulse = mass * -(Cdot + beta * C + gamma * accumulated impulse).

namespace {
// Spin damping at each init, which keeps a dragged body from whirling about the pointer.
constexpr float32 k_angularDamping = 0.98f;
}  // namespace

b2MouseJoint::b2MouseJoint(const b2MouseJointDef* def)
    : b2Joint(def),
      m_localAnchor(b2MulT(def->bodyB->GetTransform(), def->target)),
      m_target(def->target),
      m_maxForce(def->maxForce),
      m_frequencyHz(def->frequencyHz),
      m_dampingRatio(def->dampingRatio) {
    b2Assert(def->bodyB->IsMovedByForces() &&
             "a mouse joint pulls a body that forces move, dynamic or particle");
    CheckAnchors({def->target});
    b2Assert(def->maxForce >= 0.0f && def->maxForce <= b2_maxMouseForce &&
             "a mouse joint's maximum force must lie between 0 and b2_maxMouseForce");
    b2Assert(def->frequencyHz > 0.0f && def->frequencyHz <= b2_maxSpringFrequency &&
             "a mouse joint's frequency must be above 0 and at most b2_maxSpringFrequency");
    b2Assert(b2IsValid(def->dampingRatio) && def->dampingRatio >= 0.0f &&
             "a mouse joint's damping ratio must be finite and not negative");
}

void b2MouseJoint::SetTarget(const b2Vec2& target) {
    CheckUnlocked();
    // The same rule as at creation: the spring pulls through the distance to the target, which
    // stays within the float range only for a target inside the world.
    CheckAnchors({target});
    m_bodyB->SetAwake(true);
    m_target = target;
}

b2Vec2 b2MouseJoint::GetAnchorA() const {
    return m_target;
}

b2Vec2 b2MouseJoint::GetAnchorB() const {
    return m_bodyB->GetWorldPoint(m_localAnchor);
}

b2Vec2 b2MouseJoint::GetReactionForce(float32 inv_dt) const {
    return inv_dt * m_impulse;
}

float32 b2MouseJoint::GetReactionTorque(float32 inv_dt) const {
    return inv_dt * 0.0f;
}

void b2MouseJoint::InitVelocityConstraints(const b2TimeStep& step) {
    CacheBodyProperties();
    b2Body* b = m_bodyB;

    const b2SoftConstraint soft =
        b2SoftConstraint::Of(b->GetMass(), m_frequencyHz, m_dampingRatio, step.dt);
    m_gamma = soft.gamma;
    m_beta = soft.beta;

    const b2Vec2 r = OffsetB(m_localAnchor);
    const float32 invMass = m_invMassB;
    const float32 invI = m_invIB;

    // K = invMass I - invI skew(r)^2, plus gamma on the diagonal.
    b2Mat22 K;
    K.col1.x = invMass + invI * r.y * r.y + m_gamma;
    K.col2.x = -invI * r.x * r.y;
    K.col1.y = K.col2.x;
    K.col2.y = invMass + invI * r.x * r.x + m_gamma;
    m_mass = K.GetInverse();

    // Stiffness and damping scale with the mass, and so does the pull: a light body is dragged as
    // a heavy one is. Only a spring so weak that its softness, or the mass made of it, leaves the
    // float range has no effective mass: it pulls nothing this step.
    if (!(m_gamma > 0.0f) || !m_mass.col1.IsValid() || !m_mass.col2.IsValid()) {
        m_impulse.SetZero();
        m_mass.SetZero();
        m_beta = 0.0f;
        m_gamma = 0.0f;
        return;
    }

    m_C = b->GetWorldCenter() + r - m_target;

    ScaleAngularVelocityB(k_angularDamping);

    m_impulse *= step.dtRatio;
    ApplyImpulseB(m_impulse, b2Cross(r, m_impulse));
}

void b2MouseJoint::SolveVelocityConstraints(const b2TimeStep& step) {
    const b2Vec2 r = OffsetB(m_localAnchor);
    const b2Vec2 Cdot = m_bodyB->GetLinearVelocity() + b2Cross(m_bodyB->GetAngularVelocity(), r);

    const b2Vec2 oldImpulse = m_impulse;
    m_impulse += b2Mul(m_mass, -(Cdot + m_beta * m_C + m_gamma * m_impulse));
    const float32 maxImpulse = step.dt * m_maxForce;
    if (m_impulse.LengthSquared() > maxImpulse * maxImpulse) {
        m_impulse *= maxImpulse / m_impulse.Length();
    }
    const b2Vec2 impulse = m_impulse - oldImpulse;

    ApplyImpulseB(impulse, b2Cross(r, impulse));
}

bool b2MouseJoint::SolvePositionConstraints(float32 /*baumgarte*/) {
    return true;
}
