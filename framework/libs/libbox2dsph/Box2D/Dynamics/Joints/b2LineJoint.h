#pragma once

#include "Box2D/Dynamics/Joints/b2SliderJoint.h"

// Body B's anchor moves along a line fixed in body A, and body B turns freely: a wheel on a
// suspension. Optionally within translation limits and driven along the line by a motor of
// bounded force.
struct b2LineJointDef : b2JointDef {
    b2LineJointDef() { type = e_lineJoint; }

    // Joins the bodies at a world point along a world axis, a unit vector.
    void Initialize(b2Body* bodyA, b2Body* bodyB, const b2Vec2& anchor, const b2Vec2& axis);

    b2Vec2 localAnchorA;
    b2Vec2 localAnchorB;
    // The line's direction in body A's frame; a unit vector (to within rounding), or the joint
    // is refused.
    b2Vec2 localAxisA = b2Vec2(1.0f, 0.0f);
    bool enableLimit = false;
    float32 lowerTranslation = 0.0f;  // metres
    float32 upperTranslation = 0.0f;
    bool enableMotor = false;
    float32 maxMotorForce = 0.0f;
    float32 motorSpeed = 0.0f;  // metres per second
};

class b2LineJoint : public b2SliderJoint {
  public:
    b2Vec2 GetReactionForce(float32 inv_dt) const override;
    // Always 0: the joint leaves the rotation free.
    float32 GetReactionTorque(float32 inv_dt) const override;

  private:
    friend class b2Joint;

    explicit b2LineJoint(const b2LineJointDef* def);

    void InitVelocityConstraints(const b2TimeStep& step) override;
    void SolveVelocityConstraints(const b2TimeStep& step) override;
    bool SolvePositionConstraints(float32 baumgarte) override;

    // The block of the perpendicular and limit constraints for the current lever arms.
    void ComputeK();
    // Applies impulses across the line (x) and along it (y), to the velocities or, when
    // moving, to the positions.
    void ApplyImpulse(const b2Vec2& impulse);
    void Move(const b2Vec2& impulse);

    b2Mat22 m_K;
    b2Vec2 m_impulse;  // perpendicular, limit
};
