#pragma once

#include "Box2D/Collision/Shapes/b2Shape.h"
#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Collision/b2PairSet.h"
#include "Box2D/Common/b2Math.h"
#include "Box2D/Dynamics/b2Fixture.h"

class b2Body;
class b2Contact;
class b2BlockAllocator;
class b2ContactListener;

// Friction and restitution of a pair of fixtures.
inline float32 b2MixFriction(float32 friction1, float32 friction2) {
    return b2Sqrt(friction1 * friction2);
}
inline float32 b2MixRestitution(float32 restitution1, float32 restitution2) {
    return restitution1 > restitution2 ? restitution1 : restitution2;
}

using b2ContactCreateFcn = b2Contact* (*)(b2Fixture* fixtureA, b2Fixture* fixtureB,
                                          b2BlockAllocator* allocator);
using b2ContactDestroyFcn = void (*)(b2Contact* contact, b2BlockAllocator* allocator);

// One end of a contact in a body's contact list.
struct b2ContactEdge {
    b2Body* other = nullptr;
    b2Contact* contact = nullptr;
    b2ContactEdge* prev = nullptr;
    b2ContactEdge* next = nullptr;
};

// A pair of fixtures whose broad-phase boxes overlap: its manifold, whether it touches, and the
// listener calls when that changes. Made and destroyed by the contact manager.
class b2Contact {
  public:
    b2Manifold* GetManifold() { return &m_manifold; }
    const b2Manifold* GetManifold() const { return &m_manifold; }
    void GetWorldManifold(b2WorldManifold* worldManifold) const;

    bool IsTouching() const { return (m_flags & e_touchingFlag) != 0; }

    // A contact disabled in PreSolve is left out of this step's solve.
    void SetEnabled(bool flag);
    bool IsEnabled() const { return (m_flags & e_enabledFlag) != 0; }

    b2Contact* GetNext() { return m_next; }
    const b2Contact* GetNext() const { return m_next; }

    b2Fixture* GetFixtureA() { return m_fixtureA; }
    const b2Fixture* GetFixtureA() const { return m_fixtureA; }
    b2Fixture* GetFixtureB() { return m_fixtureB; }
    const b2Fixture* GetFixtureB() const { return m_fixtureB; }

    // Has the contact manager test the pair against the filters again at the next step.
    void FlagForFiltering() { m_flags |= e_filterFlag; }

    // The manifold of the two shapes under the given transforms.
    virtual void Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB) = 0;

  protected:
    friend class b2ContactManager;
    friend class b2World;
    friend class b2Body;

    enum : uint32 {
        e_islandFlag = 0x0001,
        e_touchingFlag = 0x0002,
        e_enabledFlag = 0x0004,
        e_filterFlag = 0x0008,
        e_bulletHitFlag = 0x0010,
    };

    b2Contact(b2Fixture* fixtureA, b2Fixture* fixtureB);
    virtual ~b2Contact() = default;

    // The contact of the two fixtures' shape kinds; the polygon is always fixture A.
    static b2Contact* Create(b2Fixture* fixtureA, b2Fixture* fixtureB, b2BlockAllocator* allocator);
    static void Destroy(b2Contact* contact, b2BlockAllocator* allocator);

    // Either fixture is a sensor: the pair reports overlap only and is never solved.
    bool IsSensor() const { return m_fixtureA->IsSensor() || m_fixtureB->IsSensor(); }

    // Re-evaluates the manifold, carries the impulses of matching points over and tells the
    // listener when touching begins or ends.
    void Update(b2ContactListener* listener);

    // What every walk over the contacts reads comes first, together.
    uint32 m_flags = e_enabledFlag;
    int32 m_toiCount = 0;

    b2Contact* m_prev = nullptr;
    b2Contact* m_next = nullptr;

    b2Fixture* m_fixtureA;
    b2Fixture* m_fixtureB;

    b2ContactEdge m_nodeA;
    b2ContactEdge m_nodeB;

    // The fixtures' proxies when the contact manager made the contact.
    b2Pair m_proxyPair{};

    b2Manifold m_manifold;

  private:
    struct b2ContactRegister {
        b2ContactCreateFcn createFcn = nullptr;
        b2ContactDestroyFcn destroyFcn = nullptr;
        bool primary = false;
    };

    static void InitializeRegisters();
    static void AddType(b2ContactCreateFcn createFcn, b2ContactDestroyFcn destroyFcn,
                        b2Shape::Type type1, b2Shape::Type type2);

    static b2ContactRegister s_registers[b2Shape::e_typeCount][b2Shape::e_typeCount];
    static bool s_initialized;
};
