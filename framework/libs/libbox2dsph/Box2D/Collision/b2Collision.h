#pragma once

#include "Box2D/Common/b2Math.h"

class b2Shape;
class b2CircleShape;
class b2PolygonShape;

// The features that meet at a contact point, so a point can be matched from step to step.
// Read as one word through key; circle contacts use key 0.
union b2ContactID {
    struct Features {
        uint8 referenceEdge;   // edge of the reference polygon
        uint8 incidentEdge;    // vertex index of the incident polygon
        uint8 incidentVertex;  // 0 or 1: which end of the incident edge
        uint8 flip;            // 1 when the reference face belongs to shape B
    } features;
    uint32 key;
};
static_assert(sizeof(b2ContactID) == sizeof(uint32));

// A contact point, stored in local coordinates so that it can be re-used between steps.
//  e_circles: the centre of circle B in B's frame
//  e_faceA: a clip point in B's frame
//  e_faceB: a clip point in A's frame
struct b2ManifoldPoint {
    b2Vec2 localPoint;
    float32 normalImpulse = 0.0f;
    float32 tangentImpulse = 0.0f;
    b2ContactID id{};
};

// The contact points of two touching convex shapes, up to two.
//  e_circles: localPoint is the centre of circle A in A's frame; localNormal is unused
//  e_faceA: localNormal and localPoint are the normal and midpoint of A's reference face
//  e_faceB: the same on B's reference face
struct b2Manifold {
    enum Type { e_circles, e_faceA, e_faceB };

    b2ManifoldPoint points[b2_maxManifoldPoints];
    b2Vec2 localNormal;
    b2Vec2 localPoint;
    Type type = e_circles;
    int32 pointCount = 0;
};

// A manifold in world coordinates.
struct b2WorldManifold {
    // Normal from A to B and the contact points, halfway between the two surfaces.
    void Initialize(const b2Manifold* manifold, const b2Transform& xfA, float32 radiusA,
                    const b2Transform& xfB, float32 radiusB);

    b2Vec2 normal;
    b2Vec2 points[b2_maxManifoldPoints];
};

// A point of a clipped segment with the features it came from.
struct b2ClipVertex {
    b2Vec2 v;
    b2ContactID id{};
};

// Ray cast from p1 towards p2, up to p1 + maxFraction * (p2 - p1).
struct b2RayCastInput {
    b2Vec2 p1, p2;
    float32 maxFraction = 1.0f;
};

// The hit: p1 + fraction * (p2 - p1), with the surface normal there.
struct b2RayCastOutput {
    b2Vec2 normal;
    float32 fraction = 0.0f;
};

// Axis-aligned bounding box.
struct b2AABB {
    // This box becomes the union of a and b.
    void Combine(const b2AABB& a, const b2AABB& b) {
        lowerBound = b2Min(a.lowerBound, b.lowerBound);
        upperBound = b2Max(a.upperBound, b.upperBound);
    }

    // True when aabb lies within this box; shared edges count as inside.
    bool Contains(const b2AABB& aabb) const {
        return lowerBound.x <= aabb.lowerBound.x && lowerBound.y <= aabb.lowerBound.y &&
               aabb.upperBound.x <= upperBound.x && aabb.upperBound.y <= upperBound.y;
    }

    float32 GetPerimeter() const {
        return 2.0f * ((upperBound.x - lowerBound.x) + (upperBound.y - lowerBound.y));
    }

    b2Vec2 lowerBound;
    b2Vec2 upperBound;
};

// Touching boxes overlap.
inline bool b2TestOverlap(const b2AABB& a, const b2AABB& b) {
    const b2Vec2 d1 = b.lowerBound - a.upperBound;
    const b2Vec2 d2 = a.lowerBound - b.upperBound;
    if (d1.x > 0.0f || d1.y > 0.0f) {
        return false;
    }
    if (d2.x > 0.0f || d2.y > 0.0f) {
        return false;
    }
    return true;
}

// Each collide function sets pointCount to 0 and fills the manifold only when the shapes,
// skins included, touch.
void b2CollideCircles(b2Manifold* manifold, const b2CircleShape* circleA, const b2Transform& xfA,
                      const b2CircleShape* circleB, const b2Transform& xfB);

void b2CollidePolygonAndCircle(b2Manifold* manifold, const b2PolygonShape* polygonA,
                               const b2Transform& xfA, const b2CircleShape* circleB,
                               const b2Transform& xfB);

void b2CollidePolygons(b2Manifold* manifold, const b2PolygonShape* polyA, const b2Transform& xfA,
                       const b2PolygonShape* polyB, const b2Transform& xfB);

// Clips the segment vIn to the half plane normal . v <= offset; returns the number of points
// written to vOut (0 to 2). Inline: box collision clips twice for every touching pair.
inline int32 b2ClipSegmentToLine(b2ClipVertex vOut[2], const b2ClipVertex vIn[2],
                                 const b2Vec2& normal, float32 offset) {
    int32 numOut = 0;

    // The ends' distances to the line.
    const float32 distance0 = b2Dot(normal, vIn[0].v) - offset;
    const float32 distance1 = b2Dot(normal, vIn[1].v) - offset;

    // Ends behind the line are kept.
    if (distance0 <= 0.0f) {
        vOut[numOut++] = vIn[0];
    }
    if (distance1 <= 0.0f) {
        vOut[numOut++] = vIn[1];
    }

    // The ends lie on different sides: add the crossing, named after the end it replaces.
    if (distance0 * distance1 < 0.0f) {
        const float32 interp = distance0 / (distance0 - distance1);
        vOut[numOut].v = vIn[0].v + interp * (vIn[1].v - vIn[0].v);
        vOut[numOut].id = distance0 > 0.0f ? vIn[0].id : vIn[1].id;
        ++numOut;
    }

    return numOut;
}

// True when the two shapes, skins included, are closer than 10 b2_epsilon.
bool b2TestOverlap(const b2Shape* shapeA, const b2Shape* shapeB, const b2Transform& xfA,
                   const b2Transform& xfB);
