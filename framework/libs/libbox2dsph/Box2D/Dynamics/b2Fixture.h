#pragma once

#include "Box2D/Collision/Shapes/b2Shape.h"
#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Collision/b2Filter.h"
#include "Box2D/Common/b2Settings.h"

class b2BlockAllocator;
class b2Body;
class b2BroadPhase;

// What a fixture is made from; the shape is cloned into the fixture.
class b2FixtureDef {
  public:
    virtual ~b2FixtureDef() = default;

    const b2Shape* shape = nullptr;
    void* userData = nullptr;
    float32 friction = 0.2f;
    float32 restitution = 0.0f;
    float32 density = 0.0f;  // kg/m^2
    bool isSensor = false;
    b2Filter filter;
};

// A shape attached to a body, with its material, filter and sensor settings. For a fluid
// particle the density is also its current smoothed-particle density. Every setter but
// SetUserData is refused while the body's world steps.
class b2Fixture {
  public:
    b2Shape::Type GetType() const { return m_shape->GetType(); }
    b2Shape* GetShape() { return m_shape; }
    const b2Shape* GetShape() const { return m_shape; }

    bool IsSensor() const { return m_isSensor; }
    // Contacts see the change at their next update.
    void SetSensor(bool sensor);

    // Stores the filter and has every contact of this fixture filtered again at the next step.
    void SetFilterData(const b2Filter& filter);
    const b2Filter& GetFilterData() const { return m_filter; }

    b2Body* GetBody() { return m_body; }
    const b2Body* GetBody() const { return m_body; }

    b2Fixture* GetNext() { return m_next; }
    const b2Fixture* GetNext() const { return m_next; }

    void* GetUserData() const { return m_userData; }
    void SetUserData(void* data) { m_userData = data; }

    // Finite and not negative. The body's mass is not recomputed.
    void SetDensity(float32 density);
    float32 GetDensity() const { return m_density; }

    float32 GetFriction() const { return m_friction; }
    // From 0 to b2_maxFriction.
    void SetFriction(float32 friction);

    float32 GetRestitution() const { return m_restitution; }
    // From 0 to b2_maxRestitution.
    void SetRestitution(float32 restitution);

    // The last box given to the broad phase.
    const b2AABB& GetAABB() const { return m_aabb; }

    // Broad-phase proxy of this fixture; -1 when it has none.
    int32 GetProxyId() const { return m_proxyId; }
    void CreateProxy(b2BroadPhase* broadPhase, const b2Transform& xf);
    void DestroyProxy(b2BroadPhase* broadPhase);

  private:
    friend class b2Body;
    friend class b2World;
    friend class b2ContactManager;
    // Writes a particle's smoothed density in every step.
    friend class b2FluidSystem;

    b2Fixture() = default;
    ~b2Fixture();

    void Create(b2BlockAllocator* allocator, b2Body* body, const b2FixtureDef* def);
    void Destroy(b2BlockAllocator* allocator);

    // Refuses a caller's change while the body's world steps.
    void CheckUnlocked() const;
    // Refuse a friction or restitution outside the bounds the setters give.
    static void CheckFriction(float32 friction);
    static void CheckRestitution(float32 restitution);

    // Moves the proxy to the box swept from transform1 to transform2.
    void Synchronize(b2BroadPhase* broadPhase, const b2Transform& transform1,
                     const b2Transform& transform2);

    b2AABB m_aabb;
    float32 m_density = 0.0f;
    b2Fixture* m_next = nullptr;
    b2Body* m_body = nullptr;
    b2Shape* m_shape = nullptr;
    float32 m_friction = 0.0f;
    float32 m_restitution = 0.0f;
    int32 m_proxyId = -1;
    b2Filter m_filter;
    bool m_isSensor = false;
    void* m_userData = nullptr;
};
