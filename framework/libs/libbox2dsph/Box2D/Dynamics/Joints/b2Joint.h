#pragma once

#include <initializer_list>

#include "Box2D/Common/b2Math.h"

class b2Body;
class b2BlockAllocator;
class b2Joint;
class b2World;
struct b2TimeStep;

enum b2JointType : int32 {
    e_unknownJoint = 0,
    e_revoluteJoint = 1,
    e_prismaticJoint = 2,
    e_distanceJoint = 3,
    e_pulleyJoint = 4,
    e_mouseJoint = 5,
    e_gearJoint = 6,
    e_lineJoint = 7,
    e_weldJoint = 8,
    e_frictionJoint = 9,
};

enum b2LimitState : int32 {
    e_inactiveLimit = 0,
    e_atLowerLimit = 1,
    e_atUpperLimit = 2,
    e_equalLimits = 3,
};

// One end of a joint in a body's joint list.
struct b2JointEdge {
    b2Body* other = nullptr;
    b2Joint* joint = nullptr;
    b2JointEdge* prev = nullptr;
    b2JointEdge* next = nullptr;
};

// What every joint is made from; each kind's definition adds its own settings.
struct b2JointDef {
    b2JointType type = e_unknownJoint;
    void* userData = nullptr;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    // Whether the two joined bodies may still collide with each other.
    bool collideConnected = false;
};

// A constraint between two bodies, solved by the island beside the contacts. Joints are made
// and destroyed only by their world, from its block allocator; a joint's setters are refused
// while the world steps.
class b2Joint {
  public:
    b2JointType GetType() const { return m_type; }
    b2Body* GetBodyA() const { return m_bodyA; }
    b2Body* GetBodyB() const { return m_bodyB; }

    // The world points where the joint holds each body.
    virtual b2Vec2 GetAnchorA() const = 0;
    virtual b2Vec2 GetAnchorB() const = 0;
    // What the joint did to body B in the last step, as a force and a torque: the constraint
    // impulses times inv_dt.
    virtual b2Vec2 GetReactionForce(float32 inv_dt) const = 0;
    virtual float32 GetReactionTorque(float32 inv_dt) const = 0;

    b2Joint* GetNext() { return m_next; }
    void* GetUserData() const { return m_userData; }
    bool GetCollideConnected() const { return m_collideConnected; }

  protected:
    friend class b2World;
    friend class b2Body;
    friend class b2Island;
    // Lets the tests run one solver phase at a time.
    friend class b2JointInspector;

    // The world has checked the definition's bodies.
    explicit b2Joint(const b2JointDef* def);
    virtual ~b2Joint() = default;
    b2Joint(const b2Joint&) = delete;
    b2Joint& operator=(const b2Joint&) = delete;

    // Builds the joint of the definition's kind in a block of the allocator.
    static b2Joint* Create(const b2JointDef* def, b2BlockAllocator* allocator);
    // Runs the destructor and returns the block in the size of the joint's kind.
    static void Destroy(b2Joint* joint, b2BlockAllocator* allocator);

    // Run by the island only: init once per step after the contacts are warm-started, the
    // velocity solve once per velocity iteration, the position solve once per position
    // iteration. The position solve answers whether the error is within tolerance.
    virtual void InitVelocityConstraints(const b2TimeStep& step) = 0;
    virtual void SolveVelocityConstraints(const b2TimeStep& step) = 0;
    virtual bool SolvePositionConstraints(float32 baumgarte) = 0;

    // Refuses, before the world takes memory for the joint, a definition without two bodies of
    // that world.
    static void CheckBodies(const b2JointDef* def, const b2World* world);
    // Whether a gear joint couples this joint, other than one that also joins body (which the
    // body's destruction destroys first, as the newer of its joints): the world refuses to
    // destroy this joint before such a gear.
    bool IsCoupledByAGearApartFrom(const b2Body* body) const;

    // Refusals of the kinds' constructors: a local anchor or a ground point is a point of the
    // world, and lengths, ratios, limits and motor values are finite.
    static void CheckAnchors(std::initializer_list<b2Vec2> anchors);
    static void CheckSettings(std::initializer_list<float32> settings);
    // A finite reference angle must also be at most b2_maxReferenceAngle in size.
    static void CheckReferenceAngle(float32 angle);
    // Refuses a setter's change while the world steps.
    void CheckUnlocked() const;

    // Helpers of the solvers.

    // Copies both bodies' local centres and inverse masses for this step.
    void CacheBodyProperties();
    // A local anchor as an offset from the body's centre of mass, in world axes.
    b2Vec2 OffsetA(const b2Vec2& localAnchor) const;
    b2Vec2 OffsetB(const b2Vec2& localAnchor) const;
    // Velocity change of one body from a linear impulse and an angular impulse.
    void ApplyImpulseA(const b2Vec2& impulse, float32 angularImpulse);
    void ApplyImpulseB(const b2Vec2& impulse, float32 angularImpulse);
    // Scales body B's turn. The body's setter checks a caller's value against the speed limits;
    // within a step, before its motion is bounded, forces may have made the turn faster.
    void ScaleAngularVelocityB(float32 factor);
    // The same for position corrections: moves the body's sweep centre and angle.
    void MoveA(const b2Vec2& impulse, float32 angularImpulse);
    void MoveB(const b2Vec2& impulse, float32 angularImpulse);
    // Rebuilds both transforms from the corrected sweeps.
    void SynchronizeTransforms();

    b2JointType m_type;
    b2Joint* m_prev = nullptr;
    b2Joint* m_next = nullptr;
    b2JointEdge m_edgeA;
    b2JointEdge m_edgeB;
    b2Body* m_bodyA;
    b2Body* m_bodyB;

    bool m_islandFlag = false;
    bool m_collideConnected;

    void* m_userData;

    // Cached at init for the current step.
    b2Vec2 m_localCenterA;
    b2Vec2 m_localCenterB;
    float32 m_invMassA = 0.0f;
    float32 m_invIA = 0.0f;
    float32 m_invMassB = 0.0f;
    float32 m_invIB = 0.0f;
};
