#pragma once

#include "Box2D/Dynamics/Joints/b2SliderJoint.h"

// A slider: body B moves along an axis fixed in body A without turning relative to it,
// optionally within translation limits and driven by a motor of bounded force.
struct b2PrismaticJointDef : b2JointDef {
    b2PrismaticJointDef() { type = e_prismaticJoint; }

    // Joins the bodies at a world point along a world axis, a unit vector, with the current
    // relative angle as reference.
    void Initialize(b2Body* bodyA, b2Body* bodyB, const b2Vec2& anchor, const b2Vec2& axis);

    b2Vec2 localAnchorA;
    b2Vec2 localAnchorB;
    // The axis in body A's frame; a unit vector (to within rounding), or the joint is refused.
    b2Vec2 localAxis1 = b2Vec2(1.0f, 0.0f);
    // Body B's angle minus body A's angle that the joint holds; at most b2_maxReferenceAngle in
    // size.
    float32 referenceAngle = 0.0f;
    bool enableLimit = false;
    float32 lowerTranslation = 0.0f;  // metres
    float32 upperTranslation = 0.0f;
    bool enableMotor = false;
    float32 maxMotorForce = 0.0f;
    float32 motorSpeed = 0.0f;  // metres per second
};

class b2PrismaticJoint : public b2SliderJoint {
  public:
    b2Vec2 GetReactionForce(float32 inv_dt) const override;
    // The torque that keeps the bodies from turning against each other.
    float32 GetReactionTorque(float32 inv_dt) const override;

    // Body B's anchor relative to body A's, along the axis.
    float32 GetJointTranslation() const;

  private:
    friend class b2Joint;
    friend class b2GearJoint;

    explicit b2PrismaticJoint(const b2PrismaticJointDef* def);

    void InitVelocityConstraints(const b2TimeStep& step) override;
    void SolveVelocityConstraints(const b2TimeStep& step) override;
    bool SolvePositionConstraints(float32 baumgarte) override;

    // The block of the perpendicular, angular and limit constraints for the current lever arms.
    void ComputeK();
    // Applies impulses along the perpendicular (x), about the angle (y) and along the axis (z),
    // to the velocities or, when moving, to the positions.
    void ApplyImpulse(const b2Vec3& impulse);
    void Move(const b2Vec3& impulse);

    float32 m_refAngle;

    b2Mat33 m_K;
    b2Vec3 m_impulse;  // perpendicular, angular, limit
};
