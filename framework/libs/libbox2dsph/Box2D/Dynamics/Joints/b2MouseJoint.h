#pragma once

#include "Box2D/Dynamics/Joints/b2Joint.h"

// Pulls a point of body B towards a world target with a soft spring of bounded force, as a
// pointer drags a body. Body A takes no part but joins the joint to the world.
struct b2MouseJointDef : b2JointDef {
    b2MouseJointDef() { type = e_mouseJoint; }

    // The world point to pull towards; body B is held where this point lies at creation.
    b2Vec2 target;
    // Bound of the pulling force, typically a multiple of body B's weight; from 0 to
    // b2_maxMouseForce.
    float32 maxForce = 0.0f;
    // Above 0 (a spring without stiffness has nothing to pull with) and at most
    // b2_maxSpringFrequency.
    float32 frequencyHz = 5.0f;
    // Finite and not negative.
    float32 dampingRatio = 0.7f;
};

class b2MouseJoint : public b2Joint {
  public:
    // The target.
    b2Vec2 GetAnchorA() const override;
    b2Vec2 GetAnchorB() const override;
    b2Vec2 GetReactionForce(float32 inv_dt) const override;
    float32 GetReactionTorque(float32 inv_dt) const override;

    // Moves the point to pull towards, as the pointer moves; wakes body B. The target must be
    // finite and inside the world, as at creation.
    void SetTarget(const b2Vec2& target);

  private:
    friend class b2Joint;

    explicit b2MouseJoint(const b2MouseJointDef* def);

    // Also damps body B's spin a little, and warm-starts whatever the step says.
    void InitVelocityConstraints(const b2TimeStep& step) override;
    void SolveVelocityConstraints(const b2TimeStep& step) override;
    // The spring corrects through velocities only: nothing to do, always done.
    bool SolvePositionConstraints(float32 baumgarte) override;

    b2Vec2 m_localAnchor;
    b2Vec2 m_target;
    b2Vec2 m_impulse;
    b2Mat22 m_mass;
    b2Vec2 m_C;  // position error at init
    float32 m_maxForce;
    float32 m_frequencyHz;
    float32 m_dampingRatio;
    float32 m_beta = 0.0f;
    float32 m_gamma = 0.0f;
};
