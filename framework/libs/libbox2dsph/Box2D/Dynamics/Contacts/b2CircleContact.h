#pragma once

#include "Box2D/Dynamics/Contacts/b2Contact.h"

// Two circles, a fluid particle among them when the other is not a particle (two particles meet
// in the fluid system).
class b2CircleContact : public b2Contact {
  public:
    b2CircleContact(b2Fixture* fixtureA, b2Fixture* fixtureB);

    void Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB) override;
};
