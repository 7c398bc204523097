#pragma once

#include "Box2D/Collision/Shapes/b2Shape.h"

// The mass data that a dynamic body or a particle gets from its fixtures.
struct b2BodyMass {
    // The mass (1 when the fixtures have none), the centre of mass (the origin when they have
    // none) and the rotational inertia about the centre of mass (0 when the fixtures have none
    // about the origin).
    b2MassData data;
    // The fixtures have rotational inertia about the body origin. Moved to the centre of mass it
    // can come out at 0 or below in single precision, for shapes small for their distance from
    // the origin; a body cannot turn with that.
    bool hasInertia = false;
};

// Adds up the mass data of fixtures, each about the body origin, one at a time in the order
// given: a body adds up its fixture list, newest fixture first, as it walks it, and needs no
// memory for them.
class b2BodyMassSum {
  public:
    void Add(const b2MassData& fixture);
    b2BodyMass Result() const;

  private:
    b2MassData m_total;
};

// The sum of `count` fixtures' mass data, in the order given. The body's mass reset adds up
// through the same b2BodyMassSum, so that tools which judge a body before it exists get the very
// same bits.
b2BodyMass b2ComputeBodyMass(const b2MassData* fixtures, int32 count);
