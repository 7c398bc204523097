#include "Box2D/Dynamics/b2Body.h"

#include <cmath>
#include <new>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Collision/b2BroadPhase.h"
#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/Fluid/b2FluidSystem.h"
#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "Box2D/Dynamics/Joints/b2Joint.h"
#include "Box2D/Dynamics/b2BodyMass.h"
#include "Box2D/Dynamics/b2World.h"

namespace {
// Whether a velocity lies within the speed limits: for such velocities, and so for those a step
// leaves, the speed a bounce of up to b2_maxRestitution aims for is a float while neither body
// turns, not for any finite ones.
bool IsWithinSpeedLimit(const b2Vec2& v) {
    return std::fabs(v.x) <= b2_maxSpeed && std::fabs(v.y) <= b2_maxSpeed;
}
bool IsWithinTurnLimit(float32 omega) {
    return std::fabs(omega) <= b2_maxAngularSpeed;
}

// Whether the disc of the radius (finite and not negative) around the point lies in the world.
bool DiscIsInWorld(const b2Vec2& center, float32 radius) {
    const b2Vec2 corner(radius, radius);
    return b2IsInWorld(center - corner) && b2IsInWorld(center + corner);
}

// Whether every point that places the shape, its normals included, is finite and no farther out
// than the world reaches, the shape's radius around its points included.
bool ShapeIsInWorld(const b2Shape* shape) {
    if (shape->GetType() != b2Shape::e_polygon) {
        return DiscIsInWorld(static_cast<const b2CircleShape*>(shape)->m_p, shape->m_radius);
    }
    const auto* polygon = static_cast<const b2PolygonShape*>(shape);
    for (int32 i = 0; i < polygon->m_vertexCount; ++i) {
        if (!DiscIsInWorld(polygon->m_vertices[i], polygon->m_radius) ||
            !polygon->m_normals[i].IsValid()) {
            return false;
        }
    }
    return b2IsInWorld(polygon->m_centroid);
}

// The radius of the largest circle that fits in the shape, skin included.
float32 ShapeInradius(const b2Shape* shape) {
    if (shape->GetType() != b2Shape::e_polygon) {
        return shape->m_radius;
    }
    const auto* polygon = static_cast<const b2PolygonShape*>(shape);
    float32 inradius = b2_maxFloat;
    for (int32 i = 0; i < polygon->m_vertexCount; ++i) {
        inradius = b2Min(
            inradius, b2Dot(polygon->m_normals[i], polygon->m_vertices[i] - polygon->m_centroid));
    }
    return b2Max(inradius, 0.0f) + polygon->m_radius;
}

// The farthest any point of the shape lies from center, skin included.
float32 ShapeReach(const b2Shape* shape, const b2Vec2& center) {
    if (shape->GetType() != b2Shape::e_polygon) {
        return b2Distance(static_cast<const b2CircleShape*>(shape)->m_p, center) + shape->m_radius;
    }
    const auto* polygon = static_cast<const b2PolygonShape*>(shape);
    float32 reach = 0.0f;
    for (int32 i = 0; i < polygon->m_vertexCount; ++i) {
        reach = b2Max(reach, b2Distance(polygon->m_vertices[i], center));
    }
    return reach + polygon->m_radius;
}
}  // namespace

void b2Body::CheckDefinition(const b2BodyDef* def) {
    CheckType(def->type);
    CheckPose(def->position, def->angle);
    CheckVelocity(def->linearVelocity);
    CheckAngularVelocity(def->angularVelocity);
    b2Assert(b2IsValid(def->linearDamping) && def->linearDamping >= 0.0f &&
             b2IsValid(def->angularDamping) && def->angularDamping >= 0.0f &&
             "a body's dampings must be finite and not negative");
    b2Assert(b2IsValid(def->inertiaScale) && def->inertiaScale >= 0.0f &&
             "a body's inertia scale must be finite and not negative");
}

void b2Body::CheckType(b2BodyType type) {
    b2Assert((type == b2_staticBody || type == b2_kinematicBody || type == b2_dynamicBody ||
              type == b2_sphBody) &&
             "a body's type must be one of b2BodyType's");
}

void b2Body::CheckPose(const b2Vec2& position, float32 angle) {
    b2Assert(b2IsInWorld(position) && "a body's position must lie inside the world");
    b2Assert(b2IsValid(angle) && "a body's angle must be finite");
}

void b2Body::CheckVelocity(const b2Vec2& v) {
    b2Assert(v.IsValid() && "a body's velocity must be finite");
    b2Assert(IsWithinSpeedLimit(v) && "a body's velocity must lie within the speed limits");
}

void b2Body::CheckAngularVelocity(float32 omega) {
    b2Assert(b2IsValid(omega) && "a body's angular velocity must be finite");
    b2Assert(IsWithinTurnLimit(omega) &&
             "a body's angular velocity must lie within the speed limits");
}

b2Body::b2Body(const b2BodyDef* bd, b2World* world)
    : m_type(bd->type), m_world(world), m_sphData(bd->userData) {
    if (bd->bullet) {
        m_flags |= e_bulletFlag;
    }
    if (bd->fixedRotation) {
        m_flags |= e_fixedRotationFlag;
    }
    if (bd->allowSleep) {
        m_flags |= e_autoSleepFlag;
    }
    if (bd->awake) {
        m_flags |= e_awakeFlag;
    }
    if (bd->active) {
        m_flags |= e_activeFlag;
    }

    m_xf.Set(bd->position, bd->angle);
    m_sweep.c0 = m_sweep.c = b2Mul(m_xf, m_sweep.localCenter);
    m_sweep.a0 = m_sweep.a = bd->angle;

    m_linearVelocity = bd->linearVelocity;
    m_angularVelocity = bd->angularVelocity;
    m_linearDamping = bd->linearDamping;
    m_angularDamping = bd->angularDamping;

    if (IsMovedByForces()) {
        m_mass = 1.0f;
        m_invMass = 1.0f;
    }
}

b2Fixture* b2Body::CreateFixture(const b2FixtureDef* def) {
    m_world->CheckUnlocked();
    const b2Shape* shape = def->shape;
    b2Assert(b2IsValid(shape->m_radius) && shape->m_radius >= 0.0f &&
             "a shape's radius must be finite and not negative");
    if (shape->GetType() == b2Shape::e_polygon) {
        // Before the points are walked: a polygon never set has none.
        b2PolygonShape::CheckVertexCount(static_cast<const b2PolygonShape*>(shape)->m_vertexCount);
    }
    b2Assert(ShapeIsInWorld(shape) && "a shape's points must be finite and inside the world");
    b2Assert(b2IsValid(def->density) && def->density >= 0.0f &&
             "a fixture's density must be finite and not negative");
    b2Assert((m_type != b2_sphBody || shape->GetType() == b2Shape::e_circle) &&
             "a particle body takes circle shapes only");
    b2Fixture::CheckFriction(def->friction);
    b2Fixture::CheckRestitution(def->restitution);
    // Refused before the fixture joins the body.
    const bool addsMass = def->density > 0.0f;
    const MassProperties mass = addsMass ? ComputeMassProperties(m_type, def) : MassProperties();

    b2BlockAllocator* allocator = &m_world->m_blockAllocator;
    b2Fixture* fixture = new (allocator->Allocate(sizeof(b2Fixture))) b2Fixture;
    fixture->Create(allocator, this, def);

    // Listed first, so that its proxy knows whether it is a particle's fluid fixture.
    fixture->m_next = m_fixtureList;
    m_fixtureList = fixture;
    ++m_fixtureCount;

    if (IsActive()) {
        fixture->CreateProxy(&m_world->m_contactManager.m_broadPhase, m_xf);
    }

    if (addsMass) {
        SetMassProperties(mass);
    } else {
        UpdateExtents();
    }
    m_world->m_minInradius = b2Min(m_world->m_minInradius, ShapeInradius(fixture->m_shape));

    // The next step looks for the new fixture's contacts.
    m_world->m_flags |= b2World::e_newFixture;
    return fixture;
}

b2Fixture* b2Body::CreateFixture(const b2Shape* shape, float32 density) {
    b2FixtureDef def;
    def.shape = shape;
    def.density = density;
    return CreateFixture(&def);
}

void b2Body::ResetMassData() {
    m_world->CheckUnlocked();
    SetMassProperties(ComputeMassProperties(m_type, nullptr));
}

b2Body::MassProperties b2Body::ComputeMassProperties(b2BodyType type,
                                                     const b2FixtureDef* added) const {
    MassProperties result;
    if (type == b2_staticBody || type == b2_kinematicBody) {
        return result;
    }

    b2Assert(type == b2_dynamicBody || type == b2_sphBody);

    // Summed as the fixtures are walked, with no scratch memory: a shape may refuse its mass
    // (a polygon without area), and a refused call leaves every allocator as it was.
    b2BodyMassSum sum;
    const auto add = [&sum](const b2Shape* shape, float32 density) {
        b2MassData fixture;
        shape->ComputeMass(&fixture, density);
        sum.Add(fixture);
    };
    // The added fixture will head the list.
    if (added != nullptr && added->density > 0.0f) {
        add(added->shape, added->density);
    }
    for (const b2Fixture* f = m_fixtureList; f; f = f->m_next) {
        if (f->m_density != 0.0f) {
            add(f->m_shape, f->m_density);
        }
    }
    const b2BodyMass body = sum.Result();
    result.center = body.data.center;
    result.mass = body.data.mass;
    // Huge densities, or huge shapes far out, overflow here.
    b2Assert(b2IsValid(result.mass) && b2IsValid(body.data.I) &&
             "a body's mass, centre of mass and inertia must be finite");
    result.invMass = 1.0f / result.mass;
    // Tiny densities, or tiny shapes, give masses whose inverse overflows.
    b2Assert(b2IsValid(result.invMass) && "a body's inverse mass and inertia must be finite");
    b2Assert(result.center.IsValid() && "a body's mass, centre of mass and inertia must be finite");

    if (body.hasInertia && (m_flags & e_fixedRotationFlag) == 0) {
        result.I = body.data.I;
        // Moved to the centre of mass, the inertia of shapes small for their distance from the
        // origin loses everything to rounding.
        b2Assert(result.I > 0.0f &&
                 "a body's shapes must not be too small for their distance from its origin");
        result.invI = 1.0f / result.I;
        b2Assert(b2IsValid(result.invI) && "a body's inverse mass and inertia must be finite");
    }
    return result;
}

void b2Body::SetMassProperties(const MassProperties& mass) {
    m_mass = mass.mass;
    m_invMass = mass.invMass;
    m_I = mass.I;
    m_invI = mass.invI;

    if (!IsMovedByForces()) {
        m_sweep.localCenter.SetZero();
        m_sweep.c0 = m_sweep.c = m_xf.position;
        UpdateExtents();
        return;
    }

    // Moving the centre of mass keeps the velocity of the body origin.
    const b2Vec2 oldCenter = m_sweep.c;
    m_sweep.localCenter = mass.center;
    m_sweep.c0 = m_sweep.c = b2Mul(m_xf, m_sweep.localCenter);
    m_linearVelocity += b2Cross(m_angularVelocity, m_sweep.c - oldCenter);
    UpdateExtents();
}

void b2Body::UpdateExtents() {
    m_inradius = m_fixtureList != nullptr ? b2_maxFloat : 0.0f;
    m_reach = 0.0f;
    for (const b2Fixture* f = m_fixtureList; f; f = f->m_next) {
        m_inradius = b2Min(m_inradius, ShapeInradius(f->m_shape));
        m_reach = b2Max(m_reach, ShapeReach(f->m_shape, m_sweep.localCenter));
    }
}

bool b2Body::MovedLessThanHalf(float32 limit) const {
    const float32 motion =
        b2Distance(m_sweep.c0, m_sweep.c) + m_reach * b2Abs(m_sweep.a - m_sweep.a0);
    return motion < 0.5f * b2Min(m_inradius, limit);
}

void b2Body::SetSphData(const b2SphData& data) {
    m_world->CheckUnlocked();
    b2Assert((m_flags & e_sphRecordFlag) != 0 && "only a body created as a particle has a record");
    b2Assert(data.restDensity > 0.0f && b2IsValid(data.restDensity) &&
             "a particle's rest density must be finite and positive");
    b2Assert(b2IsValid(data.stiffness) && b2IsValid(data.viscosity) &&
             "a particle's stiffness and viscosity must be finite");
    *static_cast<b2SphData*>(m_sphData) = data;
}

void b2Body::SetType(b2BodyType type) {
    m_world->CheckUnlocked();
    if (m_type == type) {
        return;
    }
    CheckType(type);
    // Anything else in the record field belongs to the game, not to the engine's allocator.
    b2Assert((type != b2_sphBody || (m_flags & e_sphRecordFlag) != 0) &&
             "only a body created as a particle can become one again");
    if (type == b2_sphBody) {
        for (const b2Fixture* f = m_fixtureList; f; f = f->m_next) {
            b2Assert(f->m_shape->GetType() == b2Shape::e_circle &&
                     "a particle body takes circle shapes only");
        }
    }

    // Refused before the body changes.
    const MassProperties mass = ComputeMassProperties(type, nullptr);
    m_type = type;
    SetMassProperties(mass);

    if (m_type == b2_staticBody) {
        m_linearVelocity.SetZero();
        m_angularVelocity = 0.0f;
    }

    Wake();
    m_force.SetZero();
    m_torque = 0.0f;

    // Whether the body collides at all may have changed.
    for (b2ContactEdge* ce = m_contactList; ce; ce = ce->next) {
        ce->contact->FlagForFiltering();
    }

    // A body that stops being a particle meets the particles around it through contacts now:
    // the next step looks its pairs up again.
    if (m_flags & e_sphRecordFlag) {
        b2BroadPhase* broadPhase = &m_world->m_contactManager.m_broadPhase;
        for (b2Fixture* f = m_fixtureList; f; f = f->m_next) {
            if (f->m_proxyId != b2BroadPhase::e_nullProxy) {
                broadPhase->SetFluid(f->m_proxyId, b2IsFluidFixture(f));
                broadPhase->TouchProxy(f->m_proxyId);
            }
        }
        m_world->m_flags |= b2World::e_newFixture;
    }
}

void b2Body::SetActive(bool flag) {
    m_world->CheckUnlocked();
    if (flag == IsActive()) {
        return;
    }

    b2BroadPhase* broadPhase = &m_world->m_contactManager.m_broadPhase;
    if (flag) {
        m_flags |= e_activeFlag;
        // Contacts come with the next step's pair search.
        for (b2Fixture* f = m_fixtureList; f; f = f->m_next) {
            f->CreateProxy(broadPhase, m_xf);
        }
        return;
    }

    m_flags &= ~e_activeFlag;
    // The listener hears of the contacts ending.
    m_world->Lock();
    m_world->m_fluidSystem.RemoveParticle(this, m_world->m_contactManager.m_contactListener);
    for (b2Fixture* f = m_fixtureList; f; f = f->m_next) {
        f->DestroyProxy(broadPhase);
    }
    b2ContactEdge* ce = m_contactList;
    while (ce) {
        b2ContactEdge* next = ce->next;
        m_world->m_contactManager.Destroy(ce->contact);
        ce = next;
    }
    m_contactList = nullptr;
    // May destroy this body, queued from the listener.
    m_world->DestroyQueuedBodiesAndUnlock();
}

void b2Body::SetAwake(bool flag) {
    m_world->CheckUnlocked();
    if (flag) {
        Wake();
        return;
    }
    m_flags &= ~e_awakeFlag;
    m_sleepTime = 0.0f;
    m_linearVelocity.SetZero();
    m_angularVelocity = 0.0f;
    m_force.SetZero();
    m_torque = 0.0f;
}

void b2Body::SetTransform(const b2Vec2& position, float32 angle) {
    m_world->CheckUnlocked();
    CheckPose(position, angle);

    m_xf.Set(position, angle);
    m_sweep.c0 = m_sweep.c = b2Mul(m_xf, m_sweep.localCenter);
    m_sweep.a0 = m_sweep.a = angle;

    b2BroadPhase* broadPhase = &m_world->m_contactManager.m_broadPhase;
    for (b2Fixture* f = m_fixtureList; f; f = f->m_next) {
        f->Synchronize(broadPhase, m_xf, m_xf);
    }
    // The pair search asks the filter.
    m_world->Lock();
    m_world->m_contactManager.FindNewContacts();
    // May destroy this body, queued from the filter.
    m_world->DestroyQueuedBodiesAndUnlock();
}

void b2Body::SynchronizeFixtures() {
    b2Transform xf1;
    // m_xf.R is the rotation of m_sweep.a; a body that did not turn has the same one at a0.
    if (b2SameBits(m_sweep.a0, m_sweep.a)) {
        xf1.R = m_xf.R;
    } else {
        xf1.R.Set(m_sweep.a0);
    }
    xf1.position = m_sweep.c0 - b2Mul(xf1.R, m_sweep.localCenter);

    b2BroadPhase* broadPhase = &m_world->m_contactManager.m_broadPhase;
    for (b2Fixture* f = m_fixtureList; f; f = f->m_next) {
        f->Synchronize(broadPhase, xf1, m_xf);
    }
}

void b2Body::SynchronizeTransform() {
    m_xf.R.Set(m_sweep.a);
    m_xf.position = m_sweep.c - b2Mul(m_xf.R, m_sweep.localCenter);
}

void b2Body::Advance(float32 t) {
    m_sweep.Advance(t);
    m_sweep.c = m_sweep.c0;
    SynchronizeTransform(m_sweep.a0);
}

void b2Body::SetLinearVelocity(const b2Vec2& v) {
    m_world->CheckUnlocked();
    CheckVelocity(v);
    m_linearVelocity = v;
}

void b2Body::SetAngularVelocity(float32 omega) {
    m_world->CheckUnlocked();
    CheckAngularVelocity(omega);
    m_angularVelocity = omega;
}

void b2Body::ApplyForce(const b2Vec2& force, const b2Vec2& point) {
    m_world->CheckUnlocked();
    b2Assert(force.IsValid() && point.IsValid() && "a force and its point must be finite");
    if (!IsMovedByForces()) {
        return;
    }
    const Load load = LoadWith(force, point);
    b2Assert(load.force.IsValid() && b2IsValid(load.torque) &&
             "the forces on a body must add up to a finite force and torque");
    Wake();
    SetLoad(load);
}

b2Body::Load b2Body::LoadWith(const b2Vec2& force, const b2Vec2& point) const {
    return {m_force + force, m_torque + b2Cross(point - m_sweep.c, force)};
}

void b2Body::SetLoad(const Load& load) {
    m_force = load.force;
    m_torque = load.torque;
}

void b2Body::GatherForce(const b2Vec2& force, const b2Vec2& point) {
    SetLoad(LoadWith(force, point));
}

void b2Body::ApplyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point) {
    m_world->CheckUnlocked();
    b2Assert(impulse.IsValid() && point.IsValid() && "an impulse and its point must be finite");
    b2Assert(b2IsInWorld(point) && "an impulse's point must lie inside the world");
    if (!IsMovedByForces()) {
        return;
    }
    const b2Vec2 linearVelocity = m_linearVelocity + m_invMass * impulse;
    const float32 angularVelocity =
        m_angularVelocity + m_invI * b2Cross(point - m_sweep.c, impulse);
    b2Assert(IsWithinSpeedLimit(linearVelocity) && IsWithinTurnLimit(angularVelocity) &&
             "an impulse must not make a body faster than the speed limits");
    Wake();
    m_linearVelocity = linearVelocity;
    m_angularVelocity = angularVelocity;
}

bool b2Body::ShouldCollide(const b2Body* other) const {
    if (!IsMovedByForces() && !other->IsMovedByForces()) {
        return false;
    }
    for (const b2JointEdge* jn = m_jointList; jn; jn = jn->next) {
        if (jn->other == other && jn->joint->m_collideConnected == false) {
            return false;
        }
    }
    return true;
}

void b2Body::ComputeAABB(b2AABB* aabb) const {
    if (m_fixtureList == nullptr) {
        *aabb = b2AABB();
        return;
    }
    m_fixtureList->m_shape->ComputeAABB(aabb, m_xf);
    for (const b2Fixture* f = m_fixtureList->m_next; f; f = f->m_next) {
        b2AABB box;
        f->m_shape->ComputeAABB(&box, m_xf);
        aabb->Combine(*aabb, box);
    }
}
