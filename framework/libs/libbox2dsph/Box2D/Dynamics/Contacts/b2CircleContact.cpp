/*
 * Contact of two circle fixtures: the constructor asserts both shapes are circles, and Evaluate
 * passes both shapes and transforms to b2CollideCircles.
 */
#include "Box2D/Dynamics/Contacts/b2CircleContact.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"

b2CircleContact::b2CircleContact(b2Fixture* fixtureA, b2Fixture* fixtureB)
    : b2Contact(fixtureA, fixtureB) {
    b2Assert(m_fixtureA->GetType() == b2Shape::e_circle);
    b2Assert(m_fixtureB->GetType() == b2Shape::e_circle);
}

void b2CircleContact::Evaluate(b2Manifold* manifold, const b2Transform& xfA,
                               const b2Transform& xfB) {
    // The casts rely on the constructor's assertions.
    b2CollideCircles(manifold, static_cast<const b2CircleShape*>(m_fixtureA->GetShape()), xfA,
                     static_cast<const b2CircleShape*>(m_fixtureB->GetShape()), xfB);
}
