#pragma once

#include "Box2D/Dynamics/Joints/b2Joint.h"

// A hinge: both bodies share one point and turn freely about it, optionally within angle limits
// and driven by a motor of bounded torque.
struct b2RevoluteJointDef : b2JointDef {
    b2RevoluteJointDef() { type = e_revoluteJoint; }

    // Joins the bodies at a world point, with the current relative angle as reference.
    void Initialize(b2Body* bodyA, b2Body* bodyB, const b2Vec2& anchor);

    b2Vec2 localAnchorA;
    b2Vec2 localAnchorB;
    // Body B's angle minus body A's angle at which the joint angle is 0; at most
    // b2_maxReferenceAngle in size.
    float32 referenceAngle = 0.0f;
    bool enableLimit = false;
    float32 lowerAngle = 0.0f;  // radians
    float32 upperAngle = 0.0f;
    bool enableMotor = false;
    float32 motorSpeed = 0.0f;  // radians per second
    float32 maxMotorTorque = 0.0f;
};

class b2RevoluteJoint : public b2Joint {
  public:
    b2Vec2 GetAnchorA() const override;
    b2Vec2 GetAnchorB() const override;
    // The point constraint's force, and the limit's torque.
    b2Vec2 GetReactionForce(float32 inv_dt) const override;
    float32 GetReactionTorque(float32 inv_dt) const override;

    // Body B's angle relative to body A, less the reference angle.
    float32 GetJointAngle() const;

  private:
    friend class b2Joint;
    friend class b2GearJoint;

    explicit b2RevoluteJoint(const b2RevoluteJointDef* def);

    void InitVelocityConstraints(const b2TimeStep& step) override;
    void SolveVelocityConstraints(const b2TimeStep& step) override;
    bool SolvePositionConstraints(float32 baumgarte) override;

    b2Vec2 m_localAnchor1;
    b2Vec2 m_localAnchor2;
    b2Vec3 m_impulse;  // point x, point y, limit
    float32 m_motorImpulse = 0.0f;
    b2Mat33 m_mass;  // of the point and limit constraints together
    float32 m_motorMass = 0.0f;
    // Whether either body can turn, as of the last velocity set-up.
    bool m_turns = false;

    bool m_enableMotor;
    float32 m_maxMotorTorque;
    float32 m_motorSpeed;

    bool m_enableLimit;
    float32 m_referenceAngle;
    float32 m_lowerAngle;
    float32 m_upperAngle;
    b2LimitState m_limitState = e_inactiveLimit;
};
