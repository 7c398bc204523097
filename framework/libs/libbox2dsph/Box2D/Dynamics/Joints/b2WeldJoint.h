#pragma once

#include "Box2D/Dynamics/Joints/b2Joint.h"

// Glues two bodies together: one shared point and a fixed relative angle.
struct b2WeldJointDef : b2JointDef {
    b2WeldJointDef() { type = e_weldJoint; }

    // Joins the bodies at a world point, in their current relative pose.
    void Initialize(b2Body* bodyA, b2Body* bodyB, const b2Vec2& anchor);

    b2Vec2 localAnchorA;
    b2Vec2 localAnchorB;
    // Body B's angle minus body A's angle that the joint holds; at most b2_maxReferenceAngle in
    // size.
    float32 referenceAngle = 0.0f;
};

class b2WeldJoint : public b2Joint {
  public:
    b2Vec2 GetAnchorA() const override;
    b2Vec2 GetAnchorB() const override;
    b2Vec2 GetReactionForce(float32 inv_dt) const override;
    float32 GetReactionTorque(float32 inv_dt) const override;

  private:
    friend class b2Joint;

    explicit b2WeldJoint(const b2WeldJointDef* def);

    void InitVelocityConstraints(const b2TimeStep& step) override;
    void SolveVelocityConstraints(const b2TimeStep& step) override;
    bool SolvePositionConstraints(float32 baumgarte) override;

    // The point-and-angle block for the current anchor offsets.
    void ComputeMass(const b2Vec2& rA, const b2Vec2& rB);

    b2Vec2 m_localAnchorA;
    b2Vec2 m_localAnchorB;
    float32 m_referenceAngle;
    b2Vec3 m_impulse;  // point x, point y, angle
    b2Mat33 m_mass;
};
