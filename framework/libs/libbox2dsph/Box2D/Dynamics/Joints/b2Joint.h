#pragma once

#include "Box2D/Common/b2Settings.h"

class b2Body;
class b2BlockAllocator;
class b2Joint;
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

// One end of a joint in a body's joint list.
struct b2JointEdge {
    b2Body* other = nullptr;
    b2Joint* joint = nullptr;
    b2JointEdge* prev = nullptr;
    b2JointEdge* next = nullptr;
};

// A constraint between two bodies, solved by the island beside the contacts. The world keeps
// the lists and the island runs the solvers; no operation of the world creates a joint.
class b2Joint {
  public:
    b2JointType GetType() const { return m_type; }
    b2Body* GetBodyA() { return m_bodyA; }
    b2Body* GetBodyB() { return m_bodyB; }
    b2Joint* GetNext() { return m_next; }
    bool GetCollideConnected() const { return m_collideConnected; }

  protected:
    friend class b2World;
    friend class b2Body;
    friend class b2Island;

    b2Joint() = default;
    virtual ~b2Joint() = default;

    virtual void InitVelocityConstraints(const b2TimeStep& step) = 0;
    virtual void SolveVelocityConstraints(const b2TimeStep& step) = 0;
    // True when the joint's position error is within tolerance.
    virtual bool SolvePositionConstraints(float32 baumgarte) = 0;

    // Runs the destructor and returns the block in the size of the joint's kind.
    static void Destroy(b2Joint* joint, b2BlockAllocator* allocator);

    b2JointType m_type = e_unknownJoint;
    b2Joint* m_prev = nullptr;
    b2Joint* m_next = nullptr;
    b2JointEdge m_edgeA;
    b2JointEdge m_edgeB;
    b2Body* m_bodyA = nullptr;
    b2Body* m_bodyB = nullptr;
    bool m_islandFlag = false;
    bool m_collideConnected = false;
    void* m_userData = nullptr;
};
