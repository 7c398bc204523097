#pragma once

#include "Box2D/Common/b2Math.h"

class b2Body;

// The axis of a prismatic or line joint, fixed in body A, its perpendicular, and the lever arms
// through which motion along each turns the bodies. With d = pB - pA: a1 = cross(d + rA, axis),
// a2 = cross(rB, axis), s1 = cross(d + rA, perp), s2 = cross(rB, perp).
struct b2SliderAxes {
    void Set(const b2Mat22& rotationA, const b2Vec2& localXAxis, const b2Vec2& localYAxis,
             const b2Vec2& d, const b2Vec2& rA, const b2Vec2& rB);

    // The rates at which the anchors separate along the axis and across it.
    float32 AxialSpeed(const b2Body& a, const b2Body& b) const;
    float32 PerpendicularSpeed(const b2Body& a, const b2Body& b) const;

    b2Vec2 axis;
    b2Vec2 perp;
    float32 s1 = 0.0f;
    float32 s2 = 0.0f;
    float32 a1 = 0.0f;
    float32 a2 = 0.0f;
};
