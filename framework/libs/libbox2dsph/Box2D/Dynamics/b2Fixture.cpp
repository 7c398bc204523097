/*
 * Implements a fixture's life cycle and its checked setters. Create copies a definition's settings
 * and clones its shape through the block allocator. CreateProxy and Synchronize keep a broad-phase
 * box in m_aabb. DestroyProxy must run before Destroy, which frees the shape, and the destructor
 * asserts that both are gone. The setters here first have the body's world confirm that no step is
 * running; a filter change also reaches the broad phase and the body's contacts.
 */
#include "Box2D/Dynamics/b2Fixture.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Collision/b2BroadPhase.h"
#include "Box2D/Common/b2BlockAllocator.h"
#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/Fluid/b2FluidSystem.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"

b2Fixture::~b2Fixture() {
    b2Assert(m_shape == 0);
    b2Assert(m_proxyId == b2BroadPhase::e_nullProxy);
}

void b2Fixture::Create(b2BlockAllocator* allocator, b2Body* body, const b2FixtureDef* def) {
    // The body has checked the definition.
    m_body = body;
    m_userData = def->userData;
    m_friction = def->friction;
    m_restitution = def->restitution;
    m_next = nullptr;
    m_filter = def->filter;
    m_isSensor = def->isSensor;
    // The fixture owns the clone, so the definition's shape is not referenced after Create.
    m_shape = def->shape->Clone(allocator);
    m_density = def->density;
}

void b2Fixture::Destroy(b2BlockAllocator* allocator) {
    b2Assert(m_proxyId == b2BroadPhase::e_nullProxy);

    // Fluid shapes are circles of a circle's size.
    const b2Shape::Type type = m_shape->GetType();
    // The type is read before the destructor runs because the switch still needs it, and the block
    // allocator's Free must be given the size of the concrete shape class.
    m_shape->~b2Shape();
    switch (type) {
        case b2Shape::e_circle:
            allocator->Free(m_shape, sizeof(b2CircleShape));
            break;
        case b2Shape::e_polygon:
            allocator->Free(m_shape, sizeof(b2PolygonShape));
            break;
        // Only circle and polygon shapes are expected here.
        default:
            b2Assert(false);
    }
    m_shape = nullptr;
}

void b2Fixture::CreateProxy(b2BroadPhase* broadPhase, const b2Transform& xf) {
    b2Assert(m_proxyId == b2BroadPhase::e_nullProxy);
    m_shape->ComputeAABB(&m_aabb, xf);
    // The fixture itself becomes the proxy's user data, and the fluid mark is set once the id
    // exists.
    m_proxyId = broadPhase->CreateProxy(m_aabb, this, m_filter);
    broadPhase->SetFluid(m_proxyId, b2IsFluidFixture(this));
}

void b2Fixture::DestroyProxy(b2BroadPhase* broadPhase) {
    // A fixture with no proxy returns at once, so a second call does nothing.
    if (m_proxyId == b2BroadPhase::e_nullProxy) {
        return;
    }
    broadPhase->DestroyProxy(m_proxyId);
    m_proxyId = b2BroadPhase::e_nullProxy;
}

void b2Fixture::Synchronize(b2BroadPhase* broadPhase, const b2Transform& transform1,
                            const b2Transform& transform2) {
    // Without a proxy there is nothing to move, and m_aabb keeps its last value.
    if (m_proxyId == b2BroadPhase::e_nullProxy) {
        return;
    }

    // The swept box misses some of the rotation in between; the fat margin covers it.
    b2AABB aabb1;
    b2AABB aabb2;
    m_shape->ComputeAABB(&aabb1, transform1);
    m_shape->ComputeAABB(&aabb2, transform2);
    // For example, a box spanning x 0..1 at transform1 and 2..3 at transform2 gives a combined box
    // of x 0..3, and the displacement passed on is (2, 0).
    m_aabb.Combine(aabb1, aabb2);

    const b2Vec2 displacement = transform2.position - transform1.position;
    broadPhase->MoveProxy(m_proxyId, m_aabb, displacement);
}

void b2Fixture::CheckUnlocked() const {
    m_body->GetWorld()->CheckUnlocked();
}

void b2Fixture::SetSensor(bool sensor) {
    CheckUnlocked();
    m_isSensor = sensor;
}

void b2Fixture::SetFilterData(const b2Filter& filter) {
    CheckUnlocked();
    m_filter = filter;
    // Without a proxy, only the stored filter changes.
    if (m_proxyId != b2BroadPhase::e_nullProxy) {
        m_body->GetWorld()->m_contactManager.m_broadPhase.SetFilter(m_proxyId, filter);
    }
    // Only contacts that involve this fixture are flagged; contacts of the body's other fixtures
    // are left alone.
    for (b2ContactEdge* edge = m_body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (contact->GetFixtureA() == this || contact->GetFixtureB() == this) {
            contact->FlagForFiltering();
        }
    }
}

void b2Fixture::SetDensity(float32 density) {
    CheckUnlocked();
    b2Assert(b2IsValid(density) && density >= 0.0f &&
             "a fixture's density must be finite and not negative");
    m_density = density;
}

void b2Fixture::CheckFriction(float32 friction) {
    // NaN fails both comparisons.
    b2Assert(friction >= 0.0f && friction <= b2_maxFriction &&
             "a fixture's friction must lie between 0 and b2_maxFriction");
}

void b2Fixture::CheckRestitution(float32 restitution) {
    b2Assert(restitution >= 0.0f && restitution <= b2_maxRestitution &&
             "a fixture's restitution must lie between 0 and b2_maxRestitution");
}

void b2Fixture::SetFriction(float32 friction) {
    CheckUnlocked();
    // CheckUnlocked runs first, so a locked world is reported before a bad value.
    CheckFriction(friction);
    m_friction = friction;
}

void b2Fixture::SetRestitution(float32 restitution) {
    CheckUnlocked();
    CheckRestitution(restitution);
    m_restitution = restitution;
}
