#pragma once

#include "Box2D/Common/b2Math.h"

class b2Body;
class b2Contact;
class b2ContactListener;
class b2ContactSolver;
class b2Joint;
class b2StackAllocator;
struct b2TimeStep;

// The bodies, contacts and joints that one depth-first search of the world gathered, solved
// together. Its arrays come from the stack allocator at full capacity; bodies are never put to
// sleep here.
class b2Island {
  public:
    b2Island(int32 bodyCapacity, int32 contactCapacity, int32 jointCapacity,
             b2StackAllocator* allocator, b2ContactListener* listener, bool clearForces);
    ~b2Island();
    b2Island(const b2Island&) = delete;
    b2Island& operator=(const b2Island&) = delete;

    void Clear();

    // Integrates velocities (gravity, forces, damping), solves contacts and joints, integrates
    // positions, corrects them, and reports the contact impulses.
    void Solve(const b2TimeStep& step, const b2Vec2& gravity);

    void Add(b2Body* body);
    void Add(b2Contact* contact);
    void Add(b2Joint* joint);

    int32 GetBodyCount() const { return m_bodyCount; }
    b2Body* GetBody(int32 index) const { return m_bodies[index]; }

  private:
    void IntegrateVelocities(const b2TimeStep& step, const b2Vec2& gravity);
    void IntegratePositions(const b2TimeStep& step);
    // Contacts between two moving bodies come first, those with static bodies last.
    void PartitionContacts();
    void Report(const b2ContactSolver& solver);

    b2StackAllocator* m_allocator;
    b2ContactListener* m_listener;

    b2Body** m_bodies;
    b2Contact** m_contacts;
    b2Joint** m_joints;

    int32 m_bodyCount = 0;
    int32 m_jointCount = 0;
    int32 m_contactCount = 0;

    int32 m_bodyCapacity;
    int32 m_contactCapacity;
    int32 m_jointCapacity;

    // Zero each integrated body's force and torque right after integrating it.
    bool m_clearForces;
};
