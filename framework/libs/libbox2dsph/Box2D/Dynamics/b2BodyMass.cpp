#include "Box2D/Dynamics/b2BodyMass.h"

b2BodyMass b2ComputeBodyMass(const b2MassData* fixtures, int32 count) {
    b2BodyMass body;
    b2MassData& total = body.data;
    for (int32 i = 0; i < count; ++i) {
        total.mass += fixtures[i].mass;
        total.center += fixtures[i].mass * fixtures[i].center;
        total.I += fixtures[i].I;
    }

    if (total.mass > 0.0f) {
        total.center *= 1.0f / total.mass;
    } else {
        // A body moved by forces must have mass.
        total.mass = 1.0f;
    }

    body.hasInertia = total.I > 0.0f;
    if (body.hasInertia) {
        // Inertia about the centre of mass.
        total.I -= total.mass * b2Dot(total.center, total.center);
    } else {
        total.I = 0.0f;
    }
    return body;
}
