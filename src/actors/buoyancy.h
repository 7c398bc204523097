#pragma once

#include "Box2D/Common/b2Math.h"

class b2Body;

// What rises in the level's air (gas particles, balloons): a lift of 1.04 times the weight of
// `area` square metres at unit density, against gravity, and a drag of `area` times the
// difference to an upward drift of 0.05 m/s. Both act at the centre of mass for one step and
// wake the body.
void applyBuoyancy(b2Body& body, float area, const b2Vec2& gravity);
