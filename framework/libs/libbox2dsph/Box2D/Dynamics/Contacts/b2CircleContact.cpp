#include "Box2D/Dynamics/Contacts/b2CircleContact.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Dynamics/Fluid/b2CollideFluids.h"
#include "Box2D/Dynamics/Fluid/b2Sph.h"
#include "Box2D/Dynamics/b2Body.h"

b2CircleContact::b2CircleContact(b2Fixture* fixtureA, b2Fixture* fixtureB)
    : b2Contact(fixtureA, fixtureB) {
    b2Assert(m_fixtureA->GetType() == b2Shape::e_circle);
    b2Assert(m_fixtureB->GetType() == b2Shape::e_circle);
}

void b2CircleContact::Evaluate(b2Manifold* manifold, const b2Transform& xfA,
                               const b2Transform& xfB) {
    const auto* circleA = static_cast<const b2CircleShape*>(m_fixtureA->GetShape());
    const auto* circleB = static_cast<const b2CircleShape*>(m_fixtureB->GetShape());

    const bool fluidPair = m_fixtureA->GetBody()->GetType() == b2_sphBody &&
                           m_fixtureB->GetBody()->GetType() == b2_sphBody;
    if (!fluidPair) {
        b2CollideCircles(manifold, circleA, xfA, circleB, xfB);
        return;
    }

    b2CollideFluids(manifold, circleA, xfA, circleB, xfB);
    if (manifold->pointCount > 0) {
        b2SphComputeDensity(m_fixtureA, m_fixtureB);
    }
}
