#pragma once

#include "Box2D/Dynamics/Joints/b2Joint.h"

// Keeps two anchor points at a fixed distance: a rigid rod, or with a frequency a spring.
struct b2DistanceJointDef : b2JointDef {
    b2DistanceJointDef() { type = e_distanceJoint; }

    // Joins the bodies at two world points, at their current distance.
    void Initialize(b2Body* bodyA, b2Body* bodyB, const b2Vec2& anchorA, const b2Vec2& anchorB);

    b2Vec2 localAnchorA;
    b2Vec2 localAnchorB;
    float32 length = 1.0f;
    // Mass-spring-damper frequency in Hz, at most b2_maxSpringFrequency; 0 makes the joint rigid.
    float32 frequencyHz = 0.0f;
    // 0 undamped, 1 critically damped.
    float32 dampingRatio = 0.0f;
};

class b2DistanceJoint : public b2Joint {
  public:
    b2Vec2 GetAnchorA() const override;
    b2Vec2 GetAnchorB() const override;
    // Along the line between the anchors.
    b2Vec2 GetReactionForce(float32 inv_dt) const override;
    // Always 0: the joint acts only along that line.
    float32 GetReactionTorque(float32 inv_dt) const override;

  private:
    friend class b2Joint;

    explicit b2DistanceJoint(const b2DistanceJointDef* def);

    void InitVelocityConstraints(const b2TimeStep& step) override;
    void SolveVelocityConstraints(const b2TimeStep& step) override;
    // A spring has no position correction and reports success.
    bool SolvePositionConstraints(float32 baumgarte) override;

    b2Vec2 m_localAnchor1;
    b2Vec2 m_localAnchor2;
    b2Vec2 m_u;  // unit direction from anchor A to anchor B
    float32 m_frequencyHz;
    float32 m_dampingRatio;
    float32 m_gamma = 0.0f;
    float32 m_bias = 0.0f;
    float32 m_impulse = 0.0f;
    float32 m_mass = 0.0f;
    float32 m_length;
};
