/*
 * Builds the contact for two polygon fixtures and fills its manifold with b2CollidePolygons,
 * passing A's shape and transform first.
 */
#include "Box2D/Dynamics/Contacts/b2PolygonContact.h"

#include "Box2D/Collision/Shapes/b2PolygonShape.h"

b2PolygonContact::b2PolygonContact(b2Fixture* fixtureA, b2Fixture* fixtureB)
    : b2Contact(fixtureA, fixtureB) {
    b2Assert(m_fixtureA->GetType() == b2Shape::e_polygon);
    b2Assert(m_fixtureB->GetType() == b2Shape::e_polygon);
}

void b2PolygonContact::Evaluate(b2Manifold* manifold, const b2Transform& xfA,
                                const b2Transform& xfB) {
    // The casts rely on the constructor's asserts that both shapes are polygons.
    b2CollidePolygons(manifold, static_cast<const b2PolygonShape*>(m_fixtureA->GetShape()), xfA,
                      static_cast<const b2PolygonShape*>(m_fixtureB->GetShape()), xfB);
}
