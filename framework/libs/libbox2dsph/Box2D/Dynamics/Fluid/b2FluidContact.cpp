/*
 * Resets a fluid contact to a new particle pair. Its manifold is evaluated from the bodies'
 * current transforms only when the pair is marked touching.
 */
#include "Box2D/Dynamics/Fluid/b2FluidContact.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Dynamics/Fluid/b2CollideFluids.h"
#include "Box2D/Dynamics/b2Body.h"

void b2FluidContact::Set(b2Fixture* fixtureA, b2Fixture* fixtureB, bool touching) {
    m_fixtureA = fixtureA;
    m_fixtureB = fixtureB;
    // Assigning the flags replaces any earlier ones, so only enabled, and possibly touching,
    // remain.
    m_flags = e_enabledFlag;
    // A pair that is not touching keeps an empty manifold.
    m_manifold.pointCount = 0;
    if (touching) {
        m_flags |= e_touchingFlag;
        Evaluate(&m_manifold, fixtureA->GetBody()->GetTransform(),
                 fixtureB->GetBody()->GetTransform());
    }
}

void b2FluidContact::Evaluate(b2Manifold* manifold, const b2Transform& xfA,
                              const b2Transform& xfB) {
    b2CollideFluids(manifold, static_cast<const b2CircleShape*>(m_fixtureA->GetShape()), xfA,
                    static_cast<const b2CircleShape*>(m_fixtureB->GetShape()), xfB);
}
