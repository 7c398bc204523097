#include "Box2D/Collision/b2Collision.h"

#include "Box2D/Collision/b2Distance.h"

namespace {

// The points of a face manifold, whose reference face lies on the shape at xfRef. Each clip point
// of the incident shape is moved onto the reference surface and onto its own surface; the world
// point is halfway between. Returns the reference face's world normal.
b2Vec2 FacePoints(b2Vec2 points[b2_maxManifoldPoints], const b2Manifold& manifold,
                  const b2Transform& xfRef, float32 radiusRef, const b2Transform& xfInc,
                  float32 radiusInc) {
    const b2Vec2 normal = b2Mul(xfRef.R, manifold.localNormal);
    const b2Vec2 planePoint = b2Mul(xfRef, manifold.localPoint);
    for (int32 i = 0; i < manifold.pointCount; ++i) {
        const b2Vec2 clipPoint = b2Mul(xfInc, manifold.points[i].localPoint);
        const b2Vec2 cRef =
            clipPoint + (radiusRef - b2Dot(clipPoint - planePoint, normal)) * normal;
        const b2Vec2 cInc = clipPoint - radiusInc * normal;
        points[i] = 0.5f * (cRef + cInc);
    }
    return normal;
}

}  // namespace

void b2WorldManifold::Initialize(const b2Manifold* manifold, const b2Transform& xfA,
                                 float32 radiusA, const b2Transform& xfB, float32 radiusB) {
    if (manifold->pointCount == 0) {
        return;
    }

    switch (manifold->type) {
        case b2Manifold::e_circles: {
            normal.Set(1.0f, 0.0f);
            const b2Vec2 pointA = b2Mul(xfA, manifold->localPoint);
            const b2Vec2 pointB = b2Mul(xfB, manifold->points[0].localPoint);
            // Coincident centres keep the fixed normal.
            if (b2DistanceSquared(pointA, pointB) > b2_epsilon * b2_epsilon) {
                normal = pointB - pointA;
                normal.Normalize();
            }
            const b2Vec2 cA = pointA + radiusA * normal;
            const b2Vec2 cB = pointB - radiusB * normal;
            points[0] = 0.5f * (cA + cB);
            break;
        }

        case b2Manifold::e_faceA:
            normal = FacePoints(points, *manifold, xfA, radiusA, xfB, radiusB);
            break;

        case b2Manifold::e_faceB:
            // The normal points from A to B.
            normal = -FacePoints(points, *manifold, xfB, radiusB, xfA, radiusA);
            break;
    }
}

bool b2TestOverlap(const b2Shape* shapeA, const b2Shape* shapeB, const b2Transform& xfA,
                   const b2Transform& xfB) {
    b2DistanceInput input;
    input.proxyA.Set(shapeA);
    input.proxyB.Set(shapeB);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = true;

    b2SimplexCache cache;
    cache.count = 0;

    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);

    return output.distance < 10.0f * b2_epsilon;
}
