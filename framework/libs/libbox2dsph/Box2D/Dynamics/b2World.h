#pragma once

#include <vector>

#include "Box2D/Common/b2BlockAllocator.h"
#include "Box2D/Common/b2Math.h"
#include "Box2D/Common/b2StackAllocator.h"
#include "Box2D/Dynamics/Fluid/b2FluidSystem.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2ContactManager.h"
#include "Box2D/Dynamics/b2WorldCallbacks.h"

struct b2AABB;
struct b2TimeStep;
class b2Island;
class b2Joint;
struct b2JointDef;

// What the last step did, for tools that profile the engine.
struct b2StepStatistics {
    int32 pairCount = 0;          // new overlapping pairs the broad phase reported
    int32 islandCount = 0;        // islands solved
    int32 toiEventCount = 0;      // bodies moved back to a time of impact
    int32 toiTestCount = 0;       // sweeps of two shapes tested for their time of impact
    int32 fluidPairCount = 0;     // touching particle pairs
    int32 fluidSubStepCount = 0;  // updates of the particle forces in the step
};

// Owns every body, fixture, joint and contact of one simulation and their memory, and steps
// them. Not thread-safe: one thread at a time steps or changes it; listener and query callbacks
// run on that thread. The world never puts a body to sleep.
// The world is locked whenever it may call out to its listener, filter or a query's callback:
// while a step runs, while DestroyBody, SetActive(false) or SetTransform tell the listener of
// contacts ending or ask the filter about new pairs, and while QueryAABB reports fixtures. Locked,
// every call that changes it, its bodies, fixtures or joints is refused, stepping and destroying
// it included, except DestroyBodyAfterStep (until the locking call destroys the bodies it queued)
// and a fixture's user data, which the world never reads there. A refused call changes nothing.
class b2World {
  public:
    // The gravity must be finite.
    explicit b2World(const b2Vec2& gravity);
    // Releases all memory at once: bodies are not destroyed one by one and no listener is told.
    ~b2World();
    b2World(const b2World&) = delete;
    b2World& operator=(const b2World&) = delete;

    // Null tells nobody.
    void SetContactListener(b2ContactListener* listener);

    // A fluid particle gets a zeroed b2SphData record in place of the definition's user pointer.
    b2Body* CreateBody(const b2BodyDef* def);
    // Destroys the body's joints and contacts (ending touching ones through the listener), its
    // fixtures and proxies, and its fluid record, with the world locked. The body must be this
    // world's, and none of its joints coupled by a gear joint that outlives it (one the body
    // joins goes with it).
    void DestroyBody(b2Body* body);
    // DestroyBody now, or, while the world is locked (from the listener, the filter or a query's
    // callback), as the call that locked it ends, with the world still locked: until then the
    // body takes part in that call as it is. Each body at most once, and not from the listener
    // told of a destroyed body's contacts ending; refused when queued as DestroyBody refuses.
    void DestroyBodyAfterStep(b2Body* body);
    // The definition's two bodies must be this world's. Creating a joint wakes neither body; a
    // joint that does not let its bodies collide has their contacts filtered away at the next
    // step.
    b2Joint* CreateJoint(const b2JointDef* def);
    // The joint must be this world's and coupled by no gear joint. Wakes both bodies; they may
    // collide again.
    void DestroyJoint(b2Joint* joint);

    // Contact update, island solve with the fluid passes, then the time-of-impact pass. The
    // time step is 0 or lies between b2_minTimeStep and b2_maxTimeStep; a step other than 0
    // needs every particle with a fixture to have a rest density.
    void Step(float32 timeStep, int32 velocityIterations, int32 positionIterations);

    // Reports every fixture whose fat box overlaps aabb until the callback returns false, with
    // the world locked. From a listener, the filter or another query it leaves the lock, and the
    // bodies queued, to the call that locked the world.
    void QueryAABB(b2QueryCallback* callback, const b2AABB& aabb);

    // With this on, islands zero each body's force and torque right after integrating them;
    // otherwise applied forces keep acting step after step.
    void SetAutoClearForces(bool flag);
    bool GetAutoClearForces() const { return (m_flags & e_clearForces) != 0; }

    bool IsLocked() const { return (m_flags & e_locked) == e_locked; }

    const b2Vec2& GetGravity() const { return m_gravity; }
    b2Body* GetBodyList() { return m_bodyList; }
    b2Joint* GetJointList() { return m_jointList; }
    b2Contact* GetContactList() { return m_contactManager.m_contactList; }
    int32 GetBodyCount() const { return m_bodyCount; }
    int32 GetJointCount() const { return m_jointCount; }
    int32 GetContactCount() const { return m_contactManager.m_contactCount; }
    int32 GetProxyCount() const { return m_contactManager.m_broadPhase.GetProxyCount(); }
    const b2ContactManager& GetContactManager() const { return m_contactManager; }
    // Particle pairs are not contacts: they live here.
    const b2FluidSystem& GetFluidSystem() const { return m_fluidSystem; }
    const b2StepStatistics& GetStepStatistics() const { return m_stepStatistics; }

  private:
    friend class b2Body;
    friend class b2Contact;
    friend class b2Fixture;
    friend class b2Joint;

    enum : uint32 {
        e_newFixture = 0x0001,
        e_locked = 0x0002,
        e_clearForces = 0x0004,
        // A contact was turned off since the last time-of-impact pass.
        e_contactDisabled = 0x0008,
        // The bodies queued while the world was locked are being destroyed.
        e_destroyingQueued = 0x0010,
    };

    // Refuses a caller's change while the world is locked: the step, or the call that called
    // out, walks the lists, proxies and values that the change would alter.
    void CheckUnlocked() const;
    // Locks the world before it calls out to the listener or the filter.
    void Lock() { m_flags |= e_locked; }
    // Destroys the bodies queued while the world was locked, the listener told of their contacts
    // ending with the world still locked, then unlocks it.
    void DestroyQueuedBodiesAndUnlock();
    // Refuses to destroy another world's body, or one with a joint that a gear joint coupling
    // it would outlive.
    void CheckDestroyable(const b2Body* body) const;
    // Refuses to destroy a joint that a gear joint, other than one that joins the dying body (if
    // any) and so goes first, couples.
    void CheckNoGearCouples(const b2Joint* joint, const b2Body* dying) const;
    // DestroyBody and DestroyJoint without the check: the step destroys its queued bodies locked.
    void EraseBody(b2Body* body);
    void EraseJoint(b2Joint* joint);

    // Refuses a step other than 0 while a particle with a fixture lacks a rest density, which
    // the pressure pass divides by.
    void CheckParticleRecords() const;
    void Solve(const b2TimeStep& step);
    // Gathers the island of seed by depth-first search; particle pairs met on the way get their
    // forces instead of joining it.
    void BuildIsland(b2Body* seed, b2Island* island, b2Body** stack, int32 stackSize);
    void SolveTOI();
    void SolveTOI(b2Body* body);
    // The earliest impact along the body's sweep, or none. Each pass over the body's contacts is
    // counted in *passes; none is found once they reach the budget of the body's step.
    struct Impact {
        b2Contact* contact = nullptr;
        b2Body* other = nullptr;
        float32 t = 1.0f;
    };
    Impact FindEarliestImpact(b2Body* body, int32* passes);
    // Has every contact between the two bodies filtered again at the next step.
    void FlagContactsForFiltering(b2Body* bodyA, b2Body* bodyB);

    b2BlockAllocator m_blockAllocator;
    b2StackAllocator m_stackAllocator;

    uint32 m_flags = 0;

    b2ContactManager m_contactManager;
    b2FluidSystem m_fluidSystem;

    b2Body* m_bodyList = nullptr;
    // Bodies whose destruction waits for the end of the call that locked the world.
    std::vector<b2Body*> m_bodiesToDestroy;
    b2Joint* m_jointList = nullptr;
    int32 m_bodyCount = 0;
    int32 m_jointCount = 0;

    b2Vec2 m_gravity;
    float32 m_inv_dt0 = 0.0f;

    // The smallest inradius of any fixture ever made here: no body that moves less than half of
    // it in a step can pass through anything, whatever it meets.
    float32 m_minInradius = b2_maxFloat;

    b2StepStatistics m_stepStatistics;
};
