#pragma once

#include "Box2D/Collision/Shapes/b2Shape.h"

class b2CircleShape : public b2Shape {
  public:
    b2CircleShape() : b2Shape(e_circle, 0.0f) {}

    b2Shape* Clone(b2BlockAllocator* allocator) const override;
    // Points on the rim are inside.
    bool TestPoint(const b2Transform& xf, const b2Vec2& p) const override;
    // A ray that starts inside the circle does not hit it.
    bool RayCast(b2RayCastOutput* output, const b2RayCastInput& input,
                 const b2Transform& transform) const override;
    void ComputeAABB(b2AABB* aabb, const b2Transform& xf) const override;
    void ComputeMass(b2MassData* massData, float32 density) const override;

    // Centre in body coordinates.
    b2Vec2 m_p;
};
