#pragma once

#include "Box2D/Dynamics/Contacts/b2Contact.h"

// What the contact listener is handed for a pair of fluid particles. Particle pairs live in the
// fluid system's arrays, not in the contact list; for each call this one object is pointed at
// the pair, with the manifold the particle test gives. Valid only during the call.
class b2FluidContact : public b2Contact {
  public:
    b2FluidContact() : b2Contact(nullptr, nullptr) {}

    // Points the contact at a pair; a touching pair has its one point.
    void Set(b2Fixture* fixtureA, b2Fixture* fixtureB, bool touching);

    void Evaluate(b2Manifold* manifold, const b2Transform& xfA, const b2Transform& xfB) override;
};
