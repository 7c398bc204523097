/*
 * Adds up the fixtures' mass data about the body origin, then turns the mass-weighted centre into
 * the centre of mass and shifts the inertia onto it; a sum without mass gets mass 1.
 */
#include "Box2D/Dynamics/b2BodyMass.h"

void b2BodyMassSum::Add(const b2MassData& fixture) {
    m_total.mass += fixture.mass;
    // Weighted by mass here; Result divides by the total mass.
    m_total.center += fixture.mass * fixture.center;
    m_total.I += fixture.I;
}

b2BodyMass b2BodyMassSum::Result() const {
    b2BodyMass body;
    b2MassData& total = body.data;
    total = m_total;

    if (total.mass > 0.0f) {
        total.center *= 1.0f / total.mass;
    } else {
        // A body moved by forces must have mass.
        total.mass = 1.0f;
    }

    body.hasInertia = total.I > 0.0f;
    // Parallel-axis shift: mass 2 at (1, 0) with inertia 5 about the origin leaves 5 - 2·1 = 3.
    if (body.hasInertia) {
        // Inertia about the centre of mass.
        total.I -= total.mass * b2Dot(total.center, total.center);
    } else {
        total.I = 0.0f;
    }
    return body;
}

b2BodyMass b2ComputeBodyMass(const b2MassData* fixtures, int32 count) {
    b2BodyMassSum sum;
    for (int32 i = 0; i < count; ++i) {
        sum.Add(fixtures[i]);
    }
    return sum.Result();
}
