#pragma once

#include "Box2D/Dynamics/Contacts/b2Contact.h"

// A polygon (always fixture A) and a circle, fluid particles included at their real radius.
class b2PolygonAndCircleContact : public b2Contact {
  public:
    b2PolygonAndCircleContact(b2Fixture* fixtureA, b2Fixture* fixtureB);

    void Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB) override;
};
