/*
 * Builds the contact manifold for a pair of circles and for a polygon against a circle. Each
 * function first sets the point count to zero, so every early return reports no contact, and fills
 * in the rest only when the shapes are within their summed radii. Points are kept in each shape's
 * own frame: the circle's centre for B, and a point on A.
 */
#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Collision/b2Collision.h"

void b2CollideCircles(b2Manifold* manifold, const b2CircleShape* circleA, const b2Transform& xfA,
                      const b2CircleShape* circleB, const b2Transform& xfB) {
    manifold->pointCount = 0;

    const b2Vec2 pA = b2Mul(xfA, circleA->m_p);
    const b2Vec2 pB = b2Mul(xfB, circleB->m_p);

    const b2Vec2 d = pB - pA;
    const float32 distSqr = b2Dot(d, d);
    const float32 radius = circleA->m_radius + circleB->m_radius;
    // Squared distances are compared, so no square root is needed. Exactly touching still counts:
    // radii 0.5 and 0.5 with centres 1 apart give 1 against 1, which is not greater.
    if (distSqr > radius * radius) {
        return;
    }

    manifold->type = b2Manifold::e_circles;
    manifold->localPoint = circleA->m_p;
    // The normal is left zero here; only the two local centres are stored.
    manifold->localNormal.SetZero();
    manifold->pointCount = 1;

    manifold->points[0].localPoint = circleB->m_p;
    manifold->points[0].id.key = 0;
}

void b2CollidePolygonAndCircle(b2Manifold* manifold, const b2PolygonShape* polygonA,
                               const b2Transform& xfA, const b2CircleShape* circleB,
                               const b2Transform& xfB) {
    manifold->pointCount = 0;

    // The circle's centre in the polygon's frame.
    const b2Vec2 c = b2Mul(xfB, circleB->m_p);
    const b2Vec2 cLocal = b2MulT(xfA, c);

    // The face of largest separation.
    int32 normalIndex = 0;
    float32 separation = -b2_maxFloat;
    const float32 radius = polygonA->m_radius + circleB->m_radius;
    const int32 vertexCount = polygonA->m_vertexCount;
    const b2Vec2* vertices = polygonA->m_vertices;
    const b2Vec2* normals = polygonA->m_normals;

    for (int32 i = 0; i < vertexCount; ++i) {
        const float32 s = b2Dot(normals[i], cLocal - vertices[i]);
        // One face farther off than both radii proves the shapes apart, so the loop can stop
        // there.
        if (s > radius) {
            return;
        }
        if (s > separation) {
            separation = s;
            normalIndex = i;
        }
    }

    const int32 vertIndex1 = normalIndex;
    const int32 vertIndex2 = vertIndex1 + 1 < vertexCount ? vertIndex1 + 1 : 0;
    const b2Vec2 v1 = vertices[vertIndex1];
    const b2Vec2 v2 = vertices[vertIndex2];

    // One point, on A's face; the manifold stays untouched while the shapes are apart.
    auto touch = [&](const b2Vec2& localNormal, const b2Vec2& localPoint) {
        manifold->type = b2Manifold::e_faceA;
        manifold->localNormal = localNormal;
        manifold->localPoint = localPoint;
        manifold->points[0].localPoint = circleB->m_p;
        manifold->points[0].id.key = 0;
        manifold->pointCount = 1;
    };

    // The centre is inside the polygon.
    if (separation < b2_epsilon) {
        touch(normals[normalIndex], 0.5f * (v1 + v2));
        return;
    }

    // Which region of the face the centre lies in: beyond v1, beyond v2, or over the face.
    const float32 u1 = b2Dot(cLocal - v1, v2 - v1);
    const float32 u2 = b2Dot(cLocal - v2, v1 - v2);
    // A negative u1 puts the centre before v1 along the edge. For example, v1 = (0,0), v2 = (1,0)
    // and centre (-0.5, 0.3) give u1 = -0.5, so the contact is taken from v1.
    if (u1 <= 0.0f || u2 <= 0.0f) {
        const b2Vec2 vertex = u1 <= 0.0f ? v1 : v2;
        if (b2DistanceSquared(cLocal, vertex) > radius * radius) {
            return;
        }
        b2Vec2 normal = cLocal - vertex;
        normal.Normalize();
        touch(normal, vertex);
    } else {
        const b2Vec2 faceCenter = 0.5f * (v1 + v2);
        // The midpoint lies on the face's line, so this gives the centre's distance from that
        // line.
        if (b2Dot(cLocal - faceCenter, normals[vertIndex1]) > radius) {
            return;
        }
        touch(normals[vertIndex1], faceCenter);
    }
}
