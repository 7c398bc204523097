#pragma once

#include "Box2D/Collision/Shapes/b2Shape.h"

// A convex polygon of up to b2_maxPolygonVertices vertices in counter-clockwise order, with a
// skin of b2_polygonRadius. Two vertices make a segment.
class b2PolygonShape : public b2Shape {
  public:
    b2PolygonShape() : b2Shape(e_polygon, b2_polygonRadius) {}

    b2Shape* Clone(b2BlockAllocator* allocator) const override;
    // The skin is ignored.
    bool TestPoint(const b2Transform& xf, const b2Vec2& p) const override;
    // A ray that starts inside the polygon does not hit it.
    bool RayCast(b2RayCastOutput* output, const b2RayCastInput& input,
                 const b2Transform& transform) const override;
    void ComputeAABB(b2AABB* aabb, const b2Transform& xf) const override;
    // The skin takes no part in mass.
    void ComputeMass(b2MassData* massData, float32 density) const override;

    // Copies 2 to b2_maxPolygonVertices counter-clockwise vertices, each more than b2_epsilon
    // from the next. Convexity is not checked; a clockwise polygon stops at the area assertion.
    void Set(const b2Vec2* vertices, int32 count);
    // Refuses a count of vertices outside 2 to b2_maxPolygonVertices: that of a polygon never
    // set, for one.
    static void CheckVertexCount(int32 count);
    // A box of half-widths hx and hy, finite and not negative, centred on the body origin.
    void SetAsBox(float32 hx, float32 hy);
    // The same box turned by angle about its centre, which is moved to center.
    void SetAsBox(float32 hx, float32 hy, const b2Vec2& center, float32 angle);

    b2Vec2 m_centroid;
    b2Vec2 m_vertices[b2_maxPolygonVertices];
    // Unit outward normal of the edge from vertex i to vertex i + 1.
    b2Vec2 m_normals[b2_maxPolygonVertices];
    int32 m_vertexCount = 0;

  private:
    bool RayCastSegment(b2RayCastOutput* output, const b2Vec2& p1, const b2Vec2& d,
                        float32 maxFraction, const b2Mat22& R) const;
};
