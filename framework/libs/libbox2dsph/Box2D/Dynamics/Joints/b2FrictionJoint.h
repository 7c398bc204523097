#pragma once

#include "Box2D/Dynamics/Joints/b2Joint.h"

// Resists relative motion of two bodies with bounded force and torque, as friction against a
// surface seen from above: a top-down body sliding on the ground.
struct b2FrictionJointDef : b2JointDef {
    b2FrictionJointDef() { type = e_frictionJoint; }

    // Joins the bodies at a world point.
    void Initialize(b2Body* bodyA, b2Body* bodyB, const b2Vec2& anchor);

    b2Vec2 localAnchorA;
    b2Vec2 localAnchorB;
    // Finite and not negative.
    float32 maxForce = 0.0f;   // newtons
    float32 maxTorque = 0.0f;  // newton-metres
};

class b2FrictionJoint : public b2Joint {
  public:
    b2Vec2 GetAnchorA() const override;
    b2Vec2 GetAnchorB() const override;
    b2Vec2 GetReactionForce(float32 inv_dt) const override;
    float32 GetReactionTorque(float32 inv_dt) const override;

  private:
    friend class b2Joint;

    explicit b2FrictionJoint(const b2FrictionJointDef* def);

    void InitVelocityConstraints(const b2TimeStep& step) override;
    void SolveVelocityConstraints(const b2TimeStep& step) override;
    // Friction only acts on velocities: nothing to do, always done.
    bool SolvePositionConstraints(float32 baumgarte) override;

    b2Vec2 m_localAnchorA;
    b2Vec2 m_localAnchorB;
    b2Mat22 m_linearMass;
    float32 m_angularMass = 0.0f;
    b2Vec2 m_linearImpulse;
    float32 m_angularImpulse = 0.0f;
    float32 m_maxForce;
    float32 m_maxTorque;
};
