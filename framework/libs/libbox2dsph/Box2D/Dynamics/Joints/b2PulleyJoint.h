#pragma once

#include "Box2D/Dynamics/Joints/b2Joint.h"

// Shortest rope end a pulley keeps on either side, in metres.
constexpr float32 b2_minPulleyLength = 2.0f;
// The bounds of a pulley's ratio, both excluded. A pulley of ratio r is the pulley of ratio 1 / r
// with its ends swapped, so the bounds mirror each other. Above the upper one the rope's
// effective mass, whose inverse adds the ratio squared times end B's, soon leaves the float
// range, and with it any pull.
constexpr float32 b2_minPulleyRatio = b2_epsilon;
constexpr float32 b2_maxPulleyRatio = 1.0f / b2_epsilon;

// Two bodies hang from one rope over two fixed ground anchors:
// length1 + ratio * length2 stays at most its starting value, and each side at most its maximum
// length. Ropes only pull. Each end is a body that forces move, lighter than 1 / b2_epsilon
// (about 8.4e6 kg), which the solver can still move along the rope; a rope the solver can no
// longer move, its end made static or heavier since, stays slack while it is so, and so does a
// rope whose end has since become so light that the rope's inverse mass overflows.
struct b2PulleyJointDef : b2JointDef {
    b2PulleyJointDef() {
        type = e_pulleyJoint;
        collideConnected = true;
    }

    // Hangs the bodies at two world anchor points from two world ground anchors, with the
    // current rope lengths; each side may lengthen until the other is b2_minPulleyLength.
    void Initialize(b2Body* bodyA, b2Body* bodyB, const b2Vec2& groundAnchorA,
                    const b2Vec2& groundAnchorB, const b2Vec2& anchorA, const b2Vec2& anchorB,
                    float32 ratio);

    b2Vec2 groundAnchorA = b2Vec2(-1.0f, 1.0f);  // world points
    b2Vec2 groundAnchorB = b2Vec2(1.0f, 1.0f);
    b2Vec2 localAnchorA = b2Vec2(-1.0f, 0.0f);
    b2Vec2 localAnchorB = b2Vec2(1.0f, 0.0f);
    float32 lengthA = 0.0f;
    float32 maxLengthA = 0.0f;
    float32 lengthB = 0.0f;
    float32 maxLengthB = 0.0f;
    // Between b2_minPulleyRatio and b2_maxPulleyRatio, both excluded.
    float32 ratio = 1.0f;
};

class b2PulleyJoint : public b2Joint {
  public:
    b2Vec2 GetAnchorA() const override;
    b2Vec2 GetAnchorB() const override;
    // The rope's pull on body B.
    b2Vec2 GetReactionForce(float32 inv_dt) const override;
    // Always 0: ropes pull along their length only.
    float32 GetReactionTorque(float32 inv_dt) const override;

  private:
    friend class b2Joint;

    explicit b2PulleyJoint(const b2PulleyJointDef* def);

    void InitVelocityConstraints(const b2TimeStep& step) override;
    void SolveVelocityConstraints(const b2TimeStep& step) override;
    bool SolvePositionConstraints(float32 baumgarte) override;

    b2Vec2 m_groundAnchor1;
    b2Vec2 m_groundAnchor2;
    b2Vec2 m_localAnchor1;
    b2Vec2 m_localAnchor2;

    b2Vec2 m_u1;  // unit direction from each ground anchor down to its body's anchor
    b2Vec2 m_u2;

    float32 m_constant;  // length1 + ratio * length2 at the start
    float32 m_ratio;

    float32 m_maxLength1;
    float32 m_maxLength2;

    // Effective masses of the whole rope and of each side.
    float32 m_pulleyMass = 0.0f;
    float32 m_limitMass1 = 0.0f;
    float32 m_limitMass2 = 0.0f;

    float32 m_impulse = 0.0f;
    float32 m_limitImpulse1 = 0.0f;
    float32 m_limitImpulse2 = 0.0f;

    // Whether the rope, and each side, is taut.
    b2LimitState m_state = e_inactiveLimit;
    b2LimitState m_limitState1 = e_inactiveLimit;
    b2LimitState m_limitState2 = e_inactiveLimit;
};
