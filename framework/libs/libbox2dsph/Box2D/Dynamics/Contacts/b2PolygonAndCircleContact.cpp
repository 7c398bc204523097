/*
 * Builds the contact for a polygon as fixture A and a circle as fixture B, and fills its manifold
 * by passing both shapes and transforms, A first, to b2CollidePolygonAndCircle.
 */
#include "Box2D/Dynamics/Contacts/b2PolygonAndCircleContact.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"

b2PolygonAndCircleContact::b2PolygonAndCircleContact(b2Fixture* fixtureA, b2Fixture* fixtureB)
    : b2Contact(fixtureA, fixtureB) {
    // These asserts back the static_casts in Evaluate, so swapping the fixtures' order would break
    // them.
    b2Assert(m_fixtureA->GetType() == b2Shape::e_polygon);
    b2Assert(m_fixtureB->GetType() == b2Shape::e_circle);
}

void b2PolygonAndCircleContact::Evaluate(b2Manifold* manifold, const b2Transform& xfA,
                                         const b2Transform& xfB) {
    b2CollidePolygonAndCircle(manifold, static_cast<const b2PolygonShape*>(m_fixtureA->GetShape()),
                              xfA, static_cast<const b2CircleShape*>(m_fixtureB->GetShape()), xfB);
}
