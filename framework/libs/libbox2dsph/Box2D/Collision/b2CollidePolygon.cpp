#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Collision/b2Collision.h"

namespace {

int32 NextIndex(int32 i, int32 count) {
    return i + 1 < count ? i + 1 : 0;
}
int32 PreviousIndex(int32 i, int32 count) {
    return i - 1 >= 0 ? i - 1 : count - 1;
}

// The searches below take a polygon's vertex count N as a template argument when it is known (4
// for the boxes that most pairs are made of), so that their loops over the vertices unroll; 0
// reads it from the polygon.
template <int32 N>
int32 VertexCount(const b2PolygonShape* poly) {
    return N > 0 ? N : poly->m_vertexCount;
}

// The separation of poly2 from edge1 of poly1: the depth of poly2's deepest vertex along the
// edge's normal. Inlined into the search, which calls it for three edges or more of each
// polygon of every pair and so keeps both transforms and poly2's vertices at hand between the
// calls.
template <int32 N>
[[gnu::always_inline]] inline float32 EdgeSeparation(const b2PolygonShape* poly1,
                                                     const b2Transform& xf1, int32 edge1,
                                                     const b2PolygonShape* poly2,
                                                     const b2Transform& xf2) {
    const int32 count1 = VertexCount<N>(poly1);
    b2Assert(0 <= edge1 && edge1 < count1);

    // The normal in world terms and in poly2's frame.
    const b2Vec2 normal1World = b2Mul(xf1.R, poly1->m_normals[edge1]);
    const b2Vec2 normal1 = b2MulT(xf2.R, normal1World);

    // The support vertex of poly2 against the normal; the first one wins ties.
    int32 index = 0;
    float32 minDot = b2_maxFloat;
    const int32 count2 = VertexCount<N>(poly2);
    for (int32 i = 0; i < count2; ++i) {
        const float32 dot = b2Dot(poly2->m_vertices[i], normal1);
        if (dot < minDot) {
            minDot = dot;
            index = i;
        }
    }

    const b2Vec2 v1 = b2Mul(xf1, poly1->m_vertices[edge1]);
    const b2Vec2 v2 = b2Mul(xf2, poly2->m_vertices[index]);
    return b2Dot(v2 - v1, normal1World);
}

// The edge of poly1 with the largest separation from poly2. The search starts at the edge that
// faces poly2's centroid and climbs through neighbouring edges while the separation grows.
template <int32 N>
float32 FindMaxSeparation(int32* edgeIndex, const b2PolygonShape* poly1, const b2Transform& xf1,
                          const b2PolygonShape* poly2, const b2Transform& xf2) {
    const int32 count1 = VertexCount<N>(poly1);

    const b2Vec2 d = b2Mul(xf2, poly2->m_centroid) - b2Mul(xf1, poly1->m_centroid);
    const b2Vec2 dLocal1 = b2MulT(xf1.R, d);

    int32 edge = 0;
    float32 maxDot = -b2_maxFloat;
    for (int32 i = 0; i < count1; ++i) {
        const float32 dot = b2Dot(poly1->m_normals[i], dLocal1);
        if (dot > maxDot) {
            maxDot = dot;
            edge = i;
        }
    }

    const float32 s = EdgeSeparation<N>(poly1, xf1, edge, poly2, xf2);

    const int32 prevEdge = PreviousIndex(edge, count1);
    const float32 sPrev = EdgeSeparation<N>(poly1, xf1, prevEdge, poly2, xf2);

    const int32 nextEdge = NextIndex(edge, count1);
    const float32 sNext = EdgeSeparation<N>(poly1, xf1, nextEdge, poly2, xf2);

    int32 bestEdge;
    float32 bestSeparation;
    bool backwards;
    if (sPrev > s && sPrev > sNext) {
        backwards = true;
        bestEdge = prevEdge;
        bestSeparation = sPrev;
    } else if (sNext > s) {
        backwards = false;
        bestEdge = nextEdge;
        bestSeparation = sNext;
    } else {
        *edgeIndex = edge;
        return s;
    }

    for (;;) {
        edge = backwards ? PreviousIndex(bestEdge, count1) : NextIndex(bestEdge, count1);
        const float32 separation = EdgeSeparation<N>(poly1, xf1, edge, poly2, xf2);
        if (separation <= bestSeparation) {
            break;
        }
        bestEdge = edge;
        bestSeparation = separation;
    }

    *edgeIndex = bestEdge;
    return bestSeparation;
}

// The edge of poly2 most anti-parallel to edge1 of poly1, as two world points.
template <int32 N>
void FindIncidentEdge(b2ClipVertex c[2], const b2PolygonShape* poly1, const b2Transform& xf1,
                      int32 edge1, const b2PolygonShape* poly2, const b2Transform& xf2) {
    const int32 count1 = VertexCount<N>(poly1);
    b2Assert(0 <= edge1 && edge1 < count1);

    // The reference normal in poly2's frame.
    const b2Vec2 normal1 = b2MulT(xf2.R, b2Mul(xf1.R, poly1->m_normals[edge1]));

    const int32 count2 = VertexCount<N>(poly2);
    int32 index = 0;
    float32 minDot = b2_maxFloat;
    for (int32 i = 0; i < count2; ++i) {
        const float32 dot = b2Dot(normal1, poly2->m_normals[i]);
        if (dot < minDot) {
            minDot = dot;
            index = i;
        }
    }

    const int32 i1 = index;
    const int32 i2 = NextIndex(i1, count2);

    c[0].v = b2Mul(xf2, poly2->m_vertices[i1]);
    c[0].id.features.referenceEdge = static_cast<uint8>(edge1);
    c[0].id.features.incidentEdge = static_cast<uint8>(i1);
    c[0].id.features.incidentVertex = 0;

    c[1].v = b2Mul(xf2, poly2->m_vertices[i2]);
    c[1].id.features.referenceEdge = static_cast<uint8>(edge1);
    c[1].id.features.incidentEdge = static_cast<uint8>(i2);
    c[1].id.features.incidentVertex = 1;
}

// Find the edge normal of maximum separation on A, then on B; the larger (with a bias towards A,
// so that the choice does not flicker between nearly equal faces) is the reference face. The
// incident edge of the other polygon is clipped to the reference face's side planes, and the
// clipped points below the face (within the skins) are the contact points.
template <int32 N>
void CollidePolygons(b2Manifold* manifold, const b2PolygonShape* polyA, const b2Transform& xfA,
                     const b2PolygonShape* polyB, const b2Transform& xfB) {
    manifold->pointCount = 0;
    const float32 totalRadius = polyA->m_radius + polyB->m_radius;

    int32 edgeA = 0;
    const float32 separationA = FindMaxSeparation<N>(&edgeA, polyA, xfA, polyB, xfB);
    if (separationA > totalRadius) {
        return;
    }

    int32 edgeB = 0;
    const float32 separationB = FindMaxSeparation<N>(&edgeB, polyB, xfB, polyA, xfA);
    if (separationB > totalRadius) {
        return;
    }

    const b2PolygonShape* poly1;  // reference polygon
    const b2PolygonShape* poly2;  // incident polygon
    b2Transform xf1, xf2;
    int32 edge1;
    b2Manifold::Type type;
    uint8 flip;
    const float32 k_relativeTol = 0.98f;
    const float32 k_absoluteTol = 0.001f;

    if (separationB > k_relativeTol * separationA + k_absoluteTol) {
        poly1 = polyB;
        poly2 = polyA;
        xf1 = xfB;
        xf2 = xfA;
        edge1 = edgeB;
        type = b2Manifold::e_faceB;
        flip = 1;
    } else {
        poly1 = polyA;
        poly2 = polyB;
        xf1 = xfA;
        xf2 = xfB;
        edge1 = edgeA;
        type = b2Manifold::e_faceA;
        flip = 0;
    }

    b2ClipVertex incidentEdge[2];
    FindIncidentEdge<N>(incidentEdge, poly1, xf1, edge1, poly2, xf2);

    const int32 count1 = VertexCount<N>(poly1);
    const b2Vec2* vertices1 = poly1->m_vertices;

    b2Vec2 v11 = vertices1[edge1];
    b2Vec2 v12 = vertices1[NextIndex(edge1, count1)];

    b2Vec2 localTangent = v12 - v11;
    localTangent.Normalize();

    const b2Vec2 localNormal = b2Cross(localTangent, 1.0f);
    const b2Vec2 planePoint = 0.5f * (v11 + v12);

    const b2Vec2 tangent = b2Mul(xf1.R, localTangent);
    const b2Vec2 normal = b2Cross(tangent, 1.0f);

    v11 = b2Mul(xf1, v11);
    v12 = b2Mul(xf1, v12);

    // Face offset.
    const float32 frontOffset = b2Dot(normal, v11);

    // Side offsets, extended by the skins.
    const float32 sideOffset1 = -b2Dot(tangent, v11) + totalRadius;
    const float32 sideOffset2 = b2Dot(tangent, v12) + totalRadius;

    // Clip the incident edge against the extruded side planes of the reference edge.
    b2ClipVertex clipPoints1[2];
    b2ClipVertex clipPoints2[2];

    if (b2ClipSegmentToLine(clipPoints1, incidentEdge, -tangent, sideOffset1) < 2) {
        return;
    }
    if (b2ClipSegmentToLine(clipPoints2, clipPoints1, tangent, sideOffset2) < 2) {
        return;
    }

    manifold->type = type;
    manifold->localNormal = localNormal;
    manifold->localPoint = planePoint;

    int32 pointCount = 0;
    for (const b2ClipVertex& clipPoint : clipPoints2) {
        const float32 separation = b2Dot(normal, clipPoint.v) - frontOffset;
        if (separation <= totalRadius) {
            b2ManifoldPoint* cp = manifold->points + pointCount;
            cp->localPoint = b2MulT(xf2, clipPoint.v);
            cp->id = clipPoint.id;
            cp->id.features.flip = flip;
            ++pointCount;
        }
    }

    manifold->pointCount = pointCount;
}

}  // namespace

void b2CollidePolygons(b2Manifold* manifold, const b2PolygonShape* polyA, const b2Transform& xfA,
                       const b2PolygonShape* polyB, const b2Transform& xfB) {
    if (polyA->m_vertexCount == 4 && polyB->m_vertexCount == 4) {
        CollidePolygons<4>(manifold, polyA, xfA, polyB, xfB);
    } else {
        CollidePolygons<0>(manifold, polyA, xfA, polyB, xfB);
    }
}
