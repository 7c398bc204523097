/*
 * Turns body A's local slider axes into world axes and caches the lever arms through which each
 * body's turning moves the anchors along and across them. Set must run for the current poses
 * before either speed is read.
 */
#include "Box2D/Dynamics/Joints/b2SliderAxes.h"

#include "Box2D/Dynamics/b2Body.h"

void b2SliderAxes::Set(const b2Mat22& rotationA, const b2Vec2& localXAxis, const b2Vec2& localYAxis,
                       const b2Vec2& d, const b2Vec2& rA, const b2Vec2& rB) {
    axis = b2Mul(rotationA, localXAxis);
    perp = b2Mul(rotationA, localYAxis);
    // Body A's arm reaches to body B's anchor, d + rA, because the axis is fixed in body A.
    a1 = b2Cross(d + rA, axis);
    a2 = b2Cross(rB, axis);
    s1 = b2Cross(d + rA, perp);
    s2 = b2Cross(rB, perp);
}

float32 b2SliderAxes::AxialSpeed(const b2Body& a, const b2Body& b) const {
    return b2Dot(axis, b.GetLinearVelocity() - a.GetLinearVelocity()) +
           a2 * b.GetAngularVelocity() - a1 * a.GetAngularVelocity();
}

float32 b2SliderAxes::PerpendicularSpeed(const b2Body& a, const b2Body& b) const {
    return b2Dot(perp, b.GetLinearVelocity() - a.GetLinearVelocity()) +
           s2 * b.GetAngularVelocity() - s1 * a.GetAngularVelocity();
}
