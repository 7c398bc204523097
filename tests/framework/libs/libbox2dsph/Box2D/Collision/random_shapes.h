/*
 * Generates seeded random convex polygons, circles and transforms, and computes a reference
 * distance between two vertex lists by exhaustive checks, so the distance routines can be compared
 * against it. A RandomShapes instance owns one Mersenne Twister engine, and every generator draws
 * from it in turn, so a seed reproduces the same shapes only when the calls come in the same
 * order. WorldVertices maps a distance proxy's local vertices through a transform.
 * BruteForceDistance takes two such lists and first looks for a separating edge normal on either
 * hull. Only when one exists does it search every vertex-edge pair for the least distance.
 */
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Collision/b2Distance.h"

// Random convex shapes and a brute-force distance to check the distance routines against.
class RandomShapes {
  public:
    explicit RandomShapes(unsigned seed) : m_rng(seed) {}

    float32 Uniform(float32 low, float32 high) {
        // A fresh distribution is built on each call, but it draws from the shared engine, so
        // every call advances m_rng and changes what later calls return.
        return std::uniform_real_distribution<float32>(low, high)(m_rng);
    }

    // 3 to 8 vertices on a stretched circle, counter-clockwise, with a random offset.
    b2PolygonShape Polygon() {
        // Both ends are inclusive, so the count runs from a triangle up to b2_maxPolygonVertices.
        const int32 count = std::uniform_int_distribution<int32>(3, b2_maxPolygonVertices)(m_rng);
        std::vector<float32> angles;
        // Rejection sampling: an angle that lands too close to one already kept is thrown away and
        // a new one is drawn.
        while (static_cast<int32>(angles.size()) < count) {
            const float32 angle = Uniform(0.0f, 2.0f * b2_pi);
            // Keep edges long enough for the polygon checks.
            const bool crowded = std::any_of(angles.begin(), angles.end(), [&](float32 a) {
                const float32 d = std::abs(a - angle);
                // The gap is measured around the circle. For example, 0.1 and 6.2 differ by 6.1
                // directly, but 2 pi - 6.1 is about 0.18, which is under 0.2, so the new angle is
                // rejected.
                return std::min(d, 2.0f * b2_pi - d) < 0.2f;
            });
            if (!crowded) {
                angles.push_back(angle);
            }
        }
        // rx and ry are both positive, so points on the ellipse keep the order of their angles,
        // and sorting ascending gives the counter-clockwise winding the polygon needs.
        std::sort(angles.begin(), angles.end());

        const float32 rx = Uniform(0.2f, 1.5f);
        const float32 ry = Uniform(0.2f, 1.5f);
        // The offset moves the shape away from the body origin, so code that assumes the shape is
        // centred there is exercised too.
        const b2Vec2 offset(Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f));
        std::vector<b2Vec2> vertices;
        for (const float32 angle : angles) {
            vertices.push_back(offset + b2Vec2(rx * std::cos(angle), ry * std::sin(angle)));
        }

        b2PolygonShape polygon;
        // count equals vertices.size(), because the loop above stops only once that many angles
        // are kept.
        polygon.Set(vertices.data(), count);
        return polygon;
    }

    b2CircleShape Circle() {
        b2CircleShape circle;
        circle.m_radius = Uniform(0.05f, 1.0f);
        circle.m_p.Set(Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f));
        return circle;
    }

    b2Transform Transform(float32 spread) {
        b2Transform xf;
        // Both coordinates lie within plus or minus spread, and the angle lies within one full
        // turn.
        xf.Set(b2Vec2(Uniform(-spread, spread), Uniform(-spread, spread)), Uniform(-b2_pi, b2_pi));
        return xf;
    }

  private:
    std::mt19937 m_rng;
};

inline std::vector<b2Vec2> WorldVertices(const b2DistanceProxy& proxy, const b2Transform& xf) {
    std::vector<b2Vec2> vertices;
    for (int32 i = 0; i < proxy.GetVertexCount(); ++i) {
        vertices.push_back(b2Mul(xf, proxy.GetVertex(i)));
    }
    return vertices;
}

inline float32 PointSegmentDistance(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b) {
    const b2Vec2 e = b - a;
    // t is the projection of p onto the edge, clamped to the segment. For p=(1,1), a=(0,0),
    // b=(2,0): t=0.5, the nearest point is (1,0) and the distance is 1.
    const float32 t = b2Clamp(b2Dot(p - a, e) / b2Dot(e, e), 0.0f, 1.0f);
    return b2Distance(p, a + t * e);
}

// True when some edge normal of the counter-clockwise polygon `hull` separates it from `other`.
inline bool SeparatedByAnEdgeOf(const std::vector<b2Vec2>& hull, const std::vector<b2Vec2>& other) {
    const size_t n = hull.size();
    // A single point has no edges, so it never separates anything and the result is false.
    for (size_t i = 0; n >= 2 && i < n; ++i) {
        const b2Vec2 a = hull[i];
        // b2Cross(v, 1) is (v.y, -v.x), the right-hand side of the edge, which points outward for
        // a counter-clockwise hull. For the edge (0,0) to (1,0) this is (0,-1), away from an
        // interior above the edge.
        const b2Vec2 normal = b2Cross(hull[(i + 1) % n] - a, 1.0f);
        const bool allOutside = std::all_of(other.begin(), other.end(), [&](const b2Vec2& p) {
            // The test is strict, so a point lying on the edge's line counts as touching, not
            // separated.
            return b2Dot(normal, p - a) > 0.0f;
        });
        if (allOutside) {
            return true;
        }
    }
    return false;
}

// The distance between the convex hulls of two counter-clockwise vertex lists (a single vertex
// is a point): 0 when they overlap, else the least vertex-to-edge distance.
inline float32 BruteForceDistance(const std::vector<b2Vec2>& a, const std::vector<b2Vec2>& b) {
    // Two lone points have no edges, so the separation test would call them overlapping; they are
    // measured directly instead.
    if (a.size() == 1 && b.size() == 1) {
        return b2Distance(a[0], b[0]);
    }
    // For convex shapes, if no edge normal of either hull separates them, they overlap. This also
    // covers a point against a polygon, because the polygon's own edges are still tested.
    if (!SeparatedByAnEdgeOf(a, b) && !SeparatedByAnEdgeOf(b, a)) {
        return 0.0f;
    }
    float32 best = b2_maxFloat;
    auto edgesAgainstVertices = [&best](const std::vector<b2Vec2>& hull,
                                        const std::vector<b2Vec2>& points) {
        for (size_t i = 0; hull.size() >= 2 && i < hull.size(); ++i) {
            for (const b2Vec2& p : points) {
                best =
                    std::min(best, PointSegmentDistance(p, hull[i], hull[(i + 1) % hull.size()]));
            }
        }
    };
    // Both directions are needed: the closest pair may be a vertex of b against an edge of a, or
    // the other way round.
    edgesAgainstVertices(a, b);
    edgesAgainstVertices(b, a);
    return best;
}
