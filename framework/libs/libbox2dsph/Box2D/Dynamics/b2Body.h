#pragma once

#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Common/b2Math.h"
#include "Box2D/Dynamics/b2Fixture.h"

class b2World;
class b2Shape;
struct b2ContactEdge;
struct b2JointEdge;
struct b2SphData;

// Static bodies never move; kinematic bodies move only by their velocity; dynamic bodies and
// fluid particles (b2_sphBody) are moved by forces and contacts, and are treated alike wherever
// the engine cares whether a body is dynamic.
enum b2BodyType : int32 {
    b2_staticBody = 0,
    b2_kinematicBody = 1,
    b2_dynamicBody = 2,
    b2_sphBody = 3,
};

// What a body is made from. CreateBody refuses a type that is not one of b2BodyType's, a pose and
// velocities the setters would refuse, and dampings or an inertia scale that are negative or not
// finite.
struct b2BodyDef {
    b2BodyType type = b2_staticBody;
    b2Vec2 position;
    float32 angle = 0.0f;  // radians
    b2Vec2 linearVelocity;
    float32 angularVelocity = 0.0f;
    float32 linearDamping = 0.0f;
    float32 angularDamping = 0.0f;
    bool allowSleep = true;
    bool awake = true;
    bool fixedRotation = false;
    bool bullet = false;
    bool active = true;
    // Kept by every body that is not a fluid particle; a particle gets its record instead.
    void* userData = nullptr;
    float32 inertiaScale = 1.0f;
};

// A rigid body of a world. Bodies are made and destroyed only by their world. Every call that
// changes one is refused while its world is locked.
class b2Body {
  public:
    // The new fixture's shape is a clone of the definition's. Resets the mass when the density
    // is positive; the density must be finite and not negative. The shape's radius must be finite
    // and not negative and its points, with the radius around them, inside the world; a polygon
    // must have been set; a particle takes circles only, which the fluid pass reads as such.
    b2Fixture* CreateFixture(const b2FixtureDef* def);
    b2Fixture* CreateFixture(const b2Shape* shape, float32 density);

    // Mass, centre of mass and inertia from the fixtures' current densities, which must give
    // finite ones, and an inertia about the centre of mass above 0 where the fixtures have any.
    // A dynamic body or a particle without mass gets mass 1.
    void ResetMassData();

    // The type must be one of b2BodyType's. A fluid record is neither made nor released here:
    // only a body created as a particle can become one again.
    void SetType(b2BodyType type);
    b2BodyType GetType() const { return m_type; }
    // Dynamic bodies and particles: the kinds that forces, impulses and contacts move.
    bool IsMovedByForces() const { return m_type == b2_dynamicBody || m_type == b2_sphBody; }

    // An inactive body has no proxies and no contacts: deactivating ends its touching ones through
    // the listener, with the world locked.
    void SetActive(bool flag);
    bool IsActive() const { return (m_flags & e_activeFlag) != 0; }

    // Waking resets the sleep time; putting to sleep also stops the body and clears its force.
    void SetAwake(bool flag);
    bool IsAwake() const { return (m_flags & e_awakeFlag) != 0; }

    bool IsBullet() const { return (m_flags & e_bulletFlag) != 0; }
    bool IsFixedRotation() const { return (m_flags & e_fixedRotationFlag) != 0; }

    // Moves the body at once and looks for the contacts of its new place, asking the filter with
    // the world locked. The place must lie inside the world; the angle must be finite.
    void SetTransform(const b2Vec2& position, float32 angle);
    const b2Transform& GetTransform() const { return m_xf; }
    const b2Vec2& GetPosition() const { return m_xf.position; }
    float32 GetAngle() const { return m_sweep.a; }
    const b2Vec2& GetWorldCenter() const { return m_sweep.c; }
    const b2Vec2& GetLocalCenter() const { return m_sweep.localCenter; }

    // Velocities must lie within the speed limits, b2_maxSpeed on either axis and
    // b2_maxAngularSpeed; so must a definition's. Every velocity a step leaves lies within them.
    const b2Vec2& GetLinearVelocity() const { return m_linearVelocity; }
    void SetLinearVelocity(const b2Vec2& v);
    float32 GetAngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(float32 omega);

    // Force and impulses act on dynamic bodies and particles only, and wake them. A force and its
    // point must be finite, and so must the force and torque the body has gathered with it. An
    // impulse must be finite, act at a point inside the world and leave the body within the
    // speed limits.
    void ApplyForce(const b2Vec2& force, const b2Vec2& point);
    void ApplyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point);
    const b2Vec2& GetForce() const { return m_force; }
    float32 GetTorque() const { return m_torque; }

    float32 GetMass() const { return m_mass; }
    // Rotational inertia about the centre of mass.
    float32 GetInertia() const { return m_I; }

    b2Vec2 GetWorldPoint(const b2Vec2& localPoint) const { return b2Mul(m_xf, localPoint); }
    b2Vec2 GetWorldVector(const b2Vec2& localVector) const { return b2Mul(m_xf.R, localVector); }

    // False unless one of the two is a dynamic body or a particle, or when a joint that does not
    // let its bodies collide joins them.
    bool ShouldCollide(const b2Body* other) const;

    // The union of the fixtures' boxes under the current transform, without the broad phase's
    // margin; (0, 0)-(0, 0) without fixtures.
    void ComputeAABB(b2AABB* aabb) const;

    b2Fixture* GetFixtureList() { return m_fixtureList; }
    const b2Fixture* GetFixtureList() const { return m_fixtureList; }
    int32 GetFixtureCount() const { return m_fixtureCount; }
    b2ContactEdge* GetContactList() { return m_contactList; }
    b2JointEdge* GetJointList() { return m_jointList; }
    b2Body* GetNext() { return m_next; }
    const b2Body* GetNext() const { return m_next; }
    b2World* GetWorld() { return m_world; }

    // The per-body record: a particle's fluid record, or the definition's user pointer.
    const b2SphData* GetSphData() const { return static_cast<const b2SphData*>(m_sphData); }
    // Replaces a particle's fluid record. Its rest density must be finite and positive, its
    // stiffness and viscosity finite: the step divides by the one and multiplies by the others.
    void SetSphData(const b2SphData& data);
    void* GetUserData() const { return m_sphData; }

  private:
    friend class b2World;
    friend class b2Island;
    friend class b2Contact;
    friend class b2ContactManager;
    friend class b2ContactSolver;
    friend class b2FluidSystem;
    friend class b2TOISolver;
    friend struct b2PositionConstraint;
    // Joint solvers move the bodies through their base; the revolute joint checks their
    // inverse inertias itself.
    friend class b2Joint;
    friend class b2RevoluteJoint;

    enum : uint16 {
        e_islandFlag = 0x0001,
        e_awakeFlag = 0x0002,
        e_autoSleepFlag = 0x0004,
        e_bulletFlag = 0x0008,
        e_fixedRotationFlag = 0x0010,
        e_activeFlag = 0x0020,
        e_toiFlag = 0x0040,
        // The body owns a fluid record from its world's block allocator.
        e_sphRecordFlag = 0x0080,
    };

    // Refusals of a caller's values, shared by the definition and the setters. The world checks
    // a definition before it takes memory for the body.
    static void CheckDefinition(const b2BodyDef* def);
    static void CheckType(b2BodyType type);
    static void CheckPose(const b2Vec2& position, float32 angle);
    static void CheckVelocity(const b2Vec2& v);
    static void CheckAngularVelocity(float32 omega);

    // The definition has been checked.
    b2Body(const b2BodyDef* def, b2World* world);
    ~b2Body() = default;

    void SynchronizeFixtures();
    void SynchronizeTransform();
    // Sets the sweep's angle and the transform from the sweep. m_xf.R always holds the rotation
    // of m_sweep.a, so the sine and cosine are computed only when the angle's bits change.
    // Inline: the position solver calls it twice for every contact in every pass.
    void SynchronizeTransform(float32 angle) {
        if (!b2SameBits(angle, m_sweep.a)) {
            m_sweep.a = angle;
            m_xf.R.Set(angle);
        }
        m_xf.position = m_sweep.c - b2Mul(m_xf.R, m_sweep.localCenter);
    }
    // Moves the body back to fraction t of its step.
    void Advance(float32 t);
    // SetAwake(true) for the step's own use: a caller's is refused while the world steps.
    void Wake() {
        if ((m_flags & e_awakeFlag) == 0) {
            m_flags |= e_awakeFlag;
            m_sleepTime = 0.0f;
        }
    }
    // The force and the torque about the centre of mass that the body bears.
    struct Load {
        b2Vec2 force;
        float32 torque;
    };
    // What the body would bear with a force at a point added to those gathered.
    Load LoadWith(const b2Vec2& force, const b2Vec2& point) const;
    void SetLoad(const Load& load);
    // Adds a force at a point to those gathered, without ApplyForce's checks of the caller's
    // values: the step's own forces take whatever values the step made.
    void GatherForce(const b2Vec2& force, const b2Vec2& point);

    // What ResetMassData sets.
    struct MassProperties {
        float32 mass = 0.0f;
        float32 invMass = 0.0f;
        float32 I = 0.0f;  // about the centre of mass
        float32 invI = 0.0f;
        b2Vec2 center;  // of mass, in body coordinates
    };
    // The mass properties of the body as the type, from its fixtures and, when given, one more
    // about to head their list. Refuses those the step cannot work with, before anything is set.
    MassProperties ComputeMassProperties(b2BodyType type, const b2FixtureDef* added) const;
    // Sets them for the body's type, with its centre of mass and extents.
    void SetMassProperties(const MassProperties& mass);

    // Inradius and reach from the fixtures' shapes and the centre of mass.
    void UpdateExtents();
    // True when the body moved so little in this step that it cannot have passed through
    // anything: less than half of its own inradius and of limit, counting the turn at its reach.
    bool MovedLessThanHalf(float32 limit) const;

    b2Vec2 m_linearVelocity;
    b2Vec2 m_force;
    float32 m_angularVelocity = 0.0f;
    float32 m_torque = 0.0f;

    float32 m_mass = 0.0f;
    float32 m_invMass = 0.0f;
    float32 m_I = 0.0f;
    float32 m_invI = 0.0f;

    float32 m_linearDamping = 0.0f;
    float32 m_angularDamping = 0.0f;
    float32 m_sleepTime = 0.0f;

    b2BodyType m_type;
    uint16 m_flags = 0;
    int32 m_islandIndex = 0;

    b2Transform m_xf;
    b2Sweep m_sweep;

    // The radius of the largest circle that fits in every fixture's shape, and the farthest any
    // point of the shapes lies from the centre of mass.
    float32 m_inradius = 0.0f;
    float32 m_reach = 0.0f;

    b2Fixture* m_fixtureList = nullptr;
    int32 m_fixtureCount = 0;

    b2JointEdge* m_jointList = nullptr;
    b2ContactEdge* m_contactList = nullptr;

    b2World* m_world;
    b2Body* m_prev = nullptr;
    b2Body* m_next = nullptr;

    void* m_sphData;
};
