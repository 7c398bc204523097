#pragma once

#include "Box2D/Common/b2Math.h"

class b2Shape;

// A convex shape as the distance routines see it: a vertex cloud with a radius. A circle is its
// centre with its radius; a polygon its vertices with its skin.
struct b2DistanceProxy {
    // Points into the shape, which must outlive the proxy.
    void Set(const b2Shape* shape);

    // The index of the vertex farthest along direction d; the first one wins ties.
    int32 GetSupport(const b2Vec2& d) const;

    int32 GetVertexCount() const { return m_count; }

    const b2Vec2& GetVertex(int32 index) const {
        b2Assert(0 <= index && index < m_count);
        return m_vertices[index];
    }

    const b2Vec2* m_vertices = nullptr;
    int32 m_count = 0;
    float32 m_radius = 0.0f;
};

// The last simplex of a shape pair, so that the next query starts where this one ended. Set
// count to 0 before the first call.
struct b2SimplexCache {
    float32 metric = 0.0f;  // length or area
    uint16 count = 0;
    uint8 indexA[3] = {};  // vertices on shape A
    uint8 indexB[3] = {};  // vertices on shape B
};

struct b2DistanceInput {
    b2DistanceProxy proxyA;
    b2DistanceProxy proxyB;
    b2Transform transformA;
    b2Transform transformB;
    bool useRadii = false;
};

struct b2DistanceOutput {
    b2Vec2 pointA;  // closest point on A
    b2Vec2 pointB;  // closest point on B
    float32 distance = 0.0f;
    int32 iterations = 0;  // support points computed
};

// The closest points of two convex shapes (GJK). With useRadii the radii are taken off the
// distance; shapes that overlap give distance 0.
void b2Distance(b2DistanceOutput* output, b2SimplexCache* cache, const b2DistanceInput* input);
