/*
 * Applies the lift and the drift-seeking drag to one body, both at its world centre of mass.
 */
#include "actors/buoyancy.h"

#include "Box2D/Dynamics/b2Body.h"

void applyBuoyancy(b2Body& body, float area, const b2Vec2& gravity) {
    const b2Vec2 drift(0.0f, 0.05f);
    body.ApplyForce(-1.04f * area * gravity, body.GetWorldCenter());
    body.ApplyForce(area * (drift - body.GetLinearVelocity()), body.GetWorldCenter());
}
