#pragma once

#include "Box2D/Dynamics/Joints/b2Joint.h"

class b2PrismaticJoint;
class b2RevoluteJoint;

// Couples two revolute or prismatic joints, each of which holds a body to a static ground body:
// coordinate1 + ratio * coordinate2 stays constant, the coordinates being the joints' angles or
// translations. Destroy a gear joint before either of the joints it couples: every step reads
// them, so the world refuses to destroy a coupled joint, or a ground body and with it the joint,
// while the gear lives. Destroying a body the gear joins destroys the gear with its other joints.
struct b2GearJointDef : b2JointDef {
    b2GearJointDef() { type = e_gearJoint; }

    // Couples the joints; the gear joins their moving bodies (each joint's body B).
    void Initialize(b2Joint* joint1, b2Joint* joint2, float32 ratio);

    b2Joint* joint1 = nullptr;
    b2Joint* joint2 = nullptr;
    float32 ratio = 1.0f;
};

class b2GearJoint : public b2Joint {
  public:
    b2Vec2 GetAnchorA() const override;
    b2Vec2 GetAnchorB() const override;
    b2Vec2 GetReactionForce(float32 inv_dt) const override;
    float32 GetReactionTorque(float32 inv_dt) const override;

  private:
    friend class b2Joint;

    // The gear's Jacobian: linear and angular parts for bodies A and B.
    struct b2Jacobian {
        float32 Compute(const b2Vec2& vA, float32 wA, const b2Vec2& vB, float32 wB) const {
            return b2Dot(linearA, vA) + angularA * wA + b2Dot(linearB, vB) + angularB * wB;
        }

        b2Vec2 linearA;
        float32 angularA = 0.0f;
        b2Vec2 linearB;
        float32 angularB = 0.0f;
    };

    explicit b2GearJoint(const b2GearJointDef* def);

    bool Couples(const b2Joint* joint) const;

    void InitVelocityConstraints(const b2TimeStep& step) override;
    void SolveVelocityConstraints(const b2TimeStep& step) override;
    // Corrects the coupling and always reports success.
    bool SolvePositionConstraints(float32 baumgarte) override;

    float32 Coordinate1() const;
    float32 Coordinate2() const;

    b2Body* m_ground1 = nullptr;
    b2Body* m_ground2 = nullptr;

    // One of each pair is set.
    b2RevoluteJoint* m_revolute1 = nullptr;
    b2PrismaticJoint* m_prismatic1 = nullptr;
    b2RevoluteJoint* m_revolute2 = nullptr;
    b2PrismaticJoint* m_prismatic2 = nullptr;

    // Body anchors of the coupled joints.
    b2Vec2 m_localAnchor1;
    b2Vec2 m_localAnchor2;

    b2Jacobian m_J;

    float32 m_constant;
    float32 m_ratio;

    float32 m_mass = 0.0f;
    float32 m_impulse = 0.0f;
};
