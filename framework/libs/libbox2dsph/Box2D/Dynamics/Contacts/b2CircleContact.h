#pragma once

#include "Box2D/Dynamics/Contacts/b2Contact.h"

// Two circles. Two fluid particles meet through the smoothed-particle test instead, and add
// their density terms whenever they touch.
class b2CircleContact : public b2Contact {
  public:
    b2CircleContact(b2Fixture* fixtureA, b2Fixture* fixtureB);

    void Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB) override;
};
