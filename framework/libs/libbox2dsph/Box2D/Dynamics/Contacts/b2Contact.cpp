/*
 * Builds, destroys and updates contacts through a table indexed by the shape types of both
 * fixtures. Create looks up the pair's entry and calls its create function, swapping the fixtures
 * when the entry is not the primary order. Destroy wakes both bodies if the contact had points,
 * then calls the destroy function stored for its fixtures' types. Update re-evaluates the
 * manifold, carries the impulses of matching points over, keeps the touching flag and calls the
 * listener.
 */
#include "Box2D/Dynamics/Contacts/b2Contact.h"

#include <new>

#include "Box2D/Common/b2BlockAllocator.h"
#include "Box2D/Dynamics/Contacts/b2CircleContact.h"
#include "Box2D/Dynamics/Contacts/b2PolygonAndCircleContact.h"
#include "Box2D/Dynamics/Contacts/b2PolygonContact.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "Box2D/Dynamics/b2WorldCallbacks.h"

// A pair of types never registered keeps null functions, and Create returns null for it.
b2Contact::b2ContactRegister b2Contact::s_registers[b2Shape::e_typeCount][b2Shape::e_typeCount];
bool b2Contact::s_initialized = false;

namespace {
// Every kind lives in a block of its own size.
template <class Kind>
b2Contact* CreateKind(b2Fixture* fixtureA, b2Fixture* fixtureB, b2BlockAllocator* allocator) {
    // Placement new into a block of sizeof(Kind); DestroyKind must free with the same size, so
    // each kind has its own pair of functions.
    return new (allocator->Allocate(sizeof(Kind))) Kind(fixtureA, fixtureB);
}

template <class Kind>
void DestroyKind(b2Contact* contact, b2BlockAllocator* allocator) {
    // The memory did not come from new, so the destructor is called directly and the block is
    // returned with its size.
    static_cast<Kind*>(contact)->~Kind();
    allocator->Free(contact, sizeof(Kind));
}
}  // namespace

void b2Contact::InitializeRegisters() {
    // The circle-polygon order needs no entry of its own: AddType fills it as the swapped entry of
    // polygon-circle.
    AddType(CreateKind<b2CircleContact>, DestroyKind<b2CircleContact>, b2Shape::e_circle,
            b2Shape::e_circle);
    AddType(CreateKind<b2PolygonAndCircleContact>, DestroyKind<b2PolygonAndCircleContact>,
            b2Shape::e_polygon, b2Shape::e_circle);
    AddType(CreateKind<b2PolygonContact>, DestroyKind<b2PolygonContact>, b2Shape::e_polygon,
            b2Shape::e_polygon);
    s_initialized = true;
}

void b2Contact::AddType(b2ContactCreateFcn createFcn, b2ContactDestroyFcn destroyFcn,
                        b2Shape::Type type1, b2Shape::Type type2) {
    b2Assert(b2Shape::e_unknown < type1 && type1 < b2Shape::e_typeCount);
    b2Assert(b2Shape::e_unknown < type2 && type2 < b2Shape::e_typeCount);

    // For example, AddType(polygon, circle) stores a primary entry at [polygon][circle] and a
    // non-primary one at [circle][polygon]; Create with a circle as fixture A then calls
    // createFcn(B, A), so the polygon becomes fixture A.
    s_registers[type1][type2] = {createFcn, destroyFcn, true};
    if (type1 != type2) {
        // The swapped pair is made with the fixtures exchanged.
        s_registers[type2][type1] = {createFcn, destroyFcn, false};
    }
}

b2Contact* b2Contact::Create(b2Fixture* fixtureA, b2Fixture* fixtureB,
                             b2BlockAllocator* allocator) {
    // Worlds may be built on more than one thread; the table is filled exactly once.
    [[maybe_unused]] static const bool initialized = (InitializeRegisters(), true);

    const b2Shape::Type type1 = fixtureA->GetType();
    const b2Shape::Type type2 = fixtureB->GetType();

    b2Assert(b2Shape::e_unknown < type1 && type1 < b2Shape::e_typeCount);
    b2Assert(b2Shape::e_unknown < type2 && type2 < b2Shape::e_typeCount);

    const b2ContactRegister& entry = s_registers[type1][type2];
    // The caller gets null for an unregistered pair and must make no contact.
    if (entry.createFcn == nullptr) {
        return nullptr;
    }
    if (entry.primary) {
        return entry.createFcn(fixtureA, fixtureB, allocator);
    }
    return entry.createFcn(fixtureB, fixtureA, allocator);
}

void b2Contact::Destroy(b2Contact* contact, b2BlockAllocator* allocator) {
    b2Assert(s_initialized == true);

    // A contact with points was pushing the bodies; waking them lets them respond to its removal.
    if (contact->m_manifold.pointCount > 0) {
        contact->m_fixtureA->GetBody()->Wake();
        contact->m_fixtureB->GetBody()->Wake();
    }

    // Both table entries of a pair hold the same destroy function, so the contact's own fixture
    // order finds the right block size.
    const b2Shape::Type typeA = contact->m_fixtureA->GetType();
    const b2Shape::Type typeB = contact->m_fixtureB->GetType();

    b2Assert(b2Shape::e_unknown < typeA && typeB < b2Shape::e_typeCount);

    s_registers[typeA][typeB].destroyFcn(contact, allocator);
}

b2Contact::b2Contact(b2Fixture* fixtureA, b2Fixture* fixtureB)
    : m_fixtureA(fixtureA), m_fixtureB(fixtureB) {}

void b2Contact::GetWorldManifold(b2WorldManifold* worldManifold) const {
    const b2Body* bodyA = m_fixtureA->GetBody();
    const b2Body* bodyB = m_fixtureB->GetBody();
    worldManifold->Initialize(&m_manifold, bodyA->GetTransform(), m_fixtureA->GetShape()->m_radius,
                              bodyB->GetTransform(), m_fixtureB->GetShape()->m_radius);
}

void b2Contact::SetEnabled(bool flag) {
    if (flag) {
        m_flags |= e_enabledFlag;
        return;
    }
    m_flags &= ~e_enabledFlag;
    // The world's time-of-impact pass turns it on again.
    m_fixtureA->GetBody()->GetWorld()->m_flags |= b2World::e_contactDisabled;
}

void b2Contact::Update(b2ContactListener* listener) {
    // Copied before Evaluate overwrites the manifold: the impulse matching and PreSolve both need
    // the old points.
    const b2Manifold oldManifold = m_manifold;

    // Enabled again on every update, so a disable from PreSolve lasts only the current step.
    m_flags |= e_enabledFlag;

    const bool wasTouching = IsTouching();
    const bool sensor = IsSensor();

    b2Body* bodyA = m_fixtureA->GetBody();
    b2Body* bodyB = m_fixtureB->GetBody();
    const b2Transform& xfA = bodyA->GetTransform();
    const b2Transform& xfB = bodyB->GetTransform();

    bool touching;
    if (sensor) {
        // Sensors report overlap only and never carry points.
        touching = b2TestOverlap(m_fixtureA->GetShape(), m_fixtureB->GetShape(), xfA, xfB);
        m_manifold.pointCount = 0;
    } else {
        Evaluate(&m_manifold, xfA, xfB);
        touching = m_manifold.pointCount > 0;

        // Points that persist keep their impulses, to warm start the solver.
        for (int32 i = 0; i < m_manifold.pointCount; ++i) {
            b2ManifoldPoint* point = m_manifold.points + i;
            // New points start with zero impulse unless an old point matches.
            point->normalImpulse = 0.0f;
            point->tangentImpulse = 0.0f;
            for (int32 j = 0; j < oldManifold.pointCount; ++j) {
                const b2ManifoldPoint& old = oldManifold.points[j];
                // Points match by id key: old keys 5 and 9 and new keys 9 and 12 give the new 9
                // the old impulses, while 12 starts at 0.
                if (old.id.key == point->id.key) {
                    point->normalImpulse = old.normalImpulse;
                    point->tangentImpulse = old.tangentImpulse;
                    break;
                }
            }
        }

        // Only solid contacts wake their bodies; a sensor starting or ending overlap does not.
        if (touching != wasTouching) {
            bodyA->Wake();
            bodyB->Wake();
        }
    }

    // The flag is kept even when no listener is given.
    if (touching) {
        m_flags |= e_touchingFlag;
    } else {
        m_flags &= ~e_touchingFlag;
    }

    if (listener == nullptr) {
        return;
    }
    if (!wasTouching && touching) {
        listener->BeginContact(this);
    }
    if (wasTouching && !touching) {
        listener->EndContact(this);
    }
    // PreSolve receives the old manifold while the contact already holds the new one.
    if (!sensor && touching) {
        listener->PreSolve(this, &oldManifold);
    }
}
