/*
 * Lets two fixtures collide exactly when b2ShouldCollide accepts their filter data.
 */
#include "Box2D/Dynamics/b2WorldCallbacks.h"

#include "Box2D/Dynamics/b2Fixture.h"

bool b2ContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return b2ShouldCollide(fixtureA->GetFilterData(), fixtureB->GetFilterData());
}
