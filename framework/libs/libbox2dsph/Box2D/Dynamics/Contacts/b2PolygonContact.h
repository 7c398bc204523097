/*
 * Declares the contact for two polygons, whose Evaluate writes their manifold.
 */
#pragma once

#include "Box2D/Dynamics/Contacts/b2Contact.h"

// Two polygons.
class b2PolygonContact : public b2Contact {
  public:
    b2PolygonContact(b2Fixture* fixtureA, b2Fixture* fixtureB);

    void Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB) override;
};
