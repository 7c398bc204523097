#include "Box2D/Collision/b2Distance.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"

void b2DistanceProxy::Set(const b2Shape* shape) {
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const b2CircleShape* circle = static_cast<const b2CircleShape*>(shape);
            m_vertices = &circle->m_p;
            m_count = 1;
            m_radius = circle->m_radius;
            break;
        }

        case b2Shape::e_polygon: {
            const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(shape);
            m_vertices = polygon->m_vertices;
            m_count = polygon->m_vertexCount;
            m_radius = polygon->m_radius;
            break;
        }

        default:
            b2Assert(false);
    }
}

int32 b2DistanceProxy::GetSupport(const b2Vec2& d) const {
    int32 bestIndex = 0;
    float32 bestValue = b2Dot(m_vertices[0], d);
    for (int32 i = 1; i < m_count; ++i) {
        const float32 value = b2Dot(m_vertices[i], d);
        if (value > bestValue) {
            bestIndex = i;
            bestValue = value;
        }
    }
    return bestIndex;
}

namespace {

constexpr int32 k_maxIterations = 20;

struct b2SimplexVertex {
    b2Vec2 wA;         // support point in proxyA
    b2Vec2 wB;         // support point in proxyB
    b2Vec2 w;          // wB - wA
    float32 a = 0.0f;  // barycentric coordinate for the closest point
    int32 indexA = 0;  // wA index
    int32 indexB = 0;  // wB index
};

// A simplex of the Minkowski difference B - A, reduced each iteration to its part closest to the
// origin.
class b2Simplex {
  public:
    void ReadCache(const b2SimplexCache* cache, const b2DistanceProxy* proxyA,
                   const b2Transform& transformA, const b2DistanceProxy* proxyB,
                   const b2Transform& transformB);
    void WriteCache(b2SimplexCache* cache) const;

    b2Vec2 GetSearchDirection() const;
    void GetWitnessPoints(b2Vec2* pA, b2Vec2* pB) const;
    float32 GetMetric() const;

    void Solve2();
    void Solve3();

    b2SimplexVertex m_v[3];
    int32 m_count = 0;
};

void b2Simplex::ReadCache(const b2SimplexCache* cache, const b2DistanceProxy* proxyA,
                          const b2Transform& transformA, const b2DistanceProxy* proxyB,
                          const b2Transform& transformB) {
    b2Assert(cache->count <= 3);

    // Rebuild the cached simplex from the current transforms.
    m_count = cache->count;
    for (int32 i = 0; i < m_count; ++i) {
        b2SimplexVertex* v = m_v + i;
        v->indexA = cache->indexA[i];
        v->indexB = cache->indexB[i];
        v->wA = b2Mul(transformA, proxyA->GetVertex(v->indexA));
        v->wB = b2Mul(transformB, proxyB->GetVertex(v->indexB));
        v->w = v->wB - v->wA;
        v->a = 0.0f;
    }

    // A simplex whose size changed a lot, or that collapsed, is a poor start.
    if (m_count > 1) {
        const float32 metric1 = cache->metric;
        const float32 metric2 = GetMetric();
        if (metric2 < 0.5f * metric1 || 2.0f * metric1 < metric2 || metric2 < b2_epsilon) {
            m_count = 0;
        }
    }

    if (m_count == 0) {
        b2SimplexVertex* v = m_v + 0;
        v->indexA = 0;
        v->indexB = 0;
        v->wA = b2Mul(transformA, proxyA->GetVertex(0));
        v->wB = b2Mul(transformB, proxyB->GetVertex(0));
        v->w = v->wB - v->wA;
        v->a = 1.0f;
        m_count = 1;
    }
}

void b2Simplex::WriteCache(b2SimplexCache* cache) const {
    cache->metric = GetMetric();
    cache->count = static_cast<uint16>(m_count);
    for (int32 i = 0; i < m_count; ++i) {
        cache->indexA[i] = static_cast<uint8>(m_v[i].indexA);
        cache->indexB[i] = static_cast<uint8>(m_v[i].indexB);
    }
}

b2Vec2 b2Simplex::GetSearchDirection() const {
    switch (m_count) {
        case 1:
            return -m_v[0].w;

        case 2: {
            // Perpendicular to the segment, on the origin's side.
            const b2Vec2 e12 = m_v[1].w - m_v[0].w;
            const float32 sgn = b2Cross(e12, -m_v[0].w);
            return sgn > 0.0f ? b2Cross(1.0f, e12) : b2Cross(e12, 1.0f);
        }

        default:
            b2Assert(false);
            return b2Vec2();
    }
}

void b2Simplex::GetWitnessPoints(b2Vec2* pA, b2Vec2* pB) const {
    switch (m_count) {
        case 1:
            *pA = m_v[0].wA;
            *pB = m_v[0].wB;
            break;

        case 2:
            *pA = m_v[0].a * m_v[0].wA + m_v[1].a * m_v[1].wA;
            *pB = m_v[0].a * m_v[0].wB + m_v[1].a * m_v[1].wB;
            break;

        case 3:
            *pA = m_v[0].a * m_v[0].wA + m_v[1].a * m_v[1].wA + m_v[2].a * m_v[2].wA;
            *pB = *pA;
            break;

        default:
            b2Assert(false);
    }
}

float32 b2Simplex::GetMetric() const {
    switch (m_count) {
        case 1:
            return 0.0f;

        case 2:
            return b2Distance(m_v[0].w, m_v[1].w);

        case 3:
            return b2Cross(m_v[1].w - m_v[0].w, m_v[2].w - m_v[0].w);

        default:
            b2Assert(false);
            return 0.0f;
    }
}

// The closest point of segment w1-w2 to the origin, in barycentric coordinates (a1, a2):
//   p = a1 w1 + a2 w2, a1 + a2 = 1, and dot(p, e12) = 0 with e12 = w2 - w1,
// which solves to a1 = dot(w2, e12) / dot(e12, e12), a2 = -dot(w1, e12) / dot(e12, e12).
// A non-positive coordinate means the closest point is the other vertex.
void b2Simplex::Solve2() {
    const b2Vec2 w1 = m_v[0].w;
    const b2Vec2 w2 = m_v[1].w;
    const b2Vec2 e12 = w2 - w1;

    // w1 region
    const float32 d12_2 = -b2Dot(w1, e12);
    if (d12_2 <= 0.0f) {
        m_v[0].a = 1.0f;
        m_count = 1;
        return;
    }

    // w2 region
    const float32 d12_1 = b2Dot(w2, e12);
    if (d12_1 <= 0.0f) {
        m_v[1].a = 1.0f;
        m_count = 1;
        m_v[0] = m_v[1];
        return;
    }

    // Must be in the segment's interior.
    const float32 inv_d12 = 1.0f / (d12_1 + d12_2);
    m_v[0].a = d12_1 * inv_d12;
    m_v[1].a = d12_2 * inv_d12;
    m_count = 2;
}

// The closest feature of triangle w1-w2-w3 to the origin, tested by Voronoi region: each vertex,
// then each edge (both segment coordinates positive and the triangle coordinate of the opposite
// vertex not positive), else the interior. The triangle coordinates are the signed areas of the
// sub-triangles facing the origin, scaled by the triangle's orientation.
void b2Simplex::Solve3() {
    const b2Vec2 w1 = m_v[0].w;
    const b2Vec2 w2 = m_v[1].w;
    const b2Vec2 w3 = m_v[2].w;

    // Edge 12
    const b2Vec2 e12 = w2 - w1;
    const float32 d12_1 = b2Dot(w2, e12);
    const float32 d12_2 = -b2Dot(w1, e12);

    // Edge 13
    const b2Vec2 e13 = w3 - w1;
    const float32 d13_1 = b2Dot(w3, e13);
    const float32 d13_2 = -b2Dot(w1, e13);

    // Edge 23
    const b2Vec2 e23 = w3 - w2;
    const float32 d23_1 = b2Dot(w3, e23);
    const float32 d23_2 = -b2Dot(w2, e23);

    // Triangle 123
    const float32 n123 = b2Cross(e12, e13);
    const float32 d123_1 = n123 * b2Cross(w2, w3);
    const float32 d123_2 = n123 * b2Cross(w3, w1);
    const float32 d123_3 = n123 * b2Cross(w1, w2);

    // w1 region
    if (d12_2 <= 0.0f && d13_2 <= 0.0f) {
        m_v[0].a = 1.0f;
        m_count = 1;
        return;
    }

    // e12
    if (d12_1 > 0.0f && d12_2 > 0.0f && d123_3 <= 0.0f) {
        const float32 inv_d12 = 1.0f / (d12_1 + d12_2);
        m_v[0].a = d12_1 * inv_d12;
        m_v[1].a = d12_2 * inv_d12;
        m_count = 2;
        return;
    }

    // e13
    if (d13_1 > 0.0f && d13_2 > 0.0f && d123_2 <= 0.0f) {
        const float32 inv_d13 = 1.0f / (d13_1 + d13_2);
        m_v[0].a = d13_1 * inv_d13;
        m_v[2].a = d13_2 * inv_d13;
        m_count = 2;
        m_v[1] = m_v[2];
        return;
    }

    // w2 region
    if (d12_1 <= 0.0f && d23_2 <= 0.0f) {
        m_v[1].a = 1.0f;
        m_count = 1;
        m_v[0] = m_v[1];
        return;
    }

    // w3 region
    if (d13_1 <= 0.0f && d23_1 <= 0.0f) {
        m_v[2].a = 1.0f;
        m_count = 1;
        m_v[0] = m_v[2];
        return;
    }

    // e23
    if (d23_1 > 0.0f && d23_2 > 0.0f && d123_1 <= 0.0f) {
        const float32 inv_d23 = 1.0f / (d23_1 + d23_2);
        m_v[1].a = d23_1 * inv_d23;
        m_v[2].a = d23_2 * inv_d23;
        m_count = 2;
        m_v[0] = m_v[2];
        return;
    }

    // Must be in the triangle's interior.
    const float32 inv_d123 = 1.0f / (d123_1 + d123_2 + d123_3);
    m_v[0].a = d123_1 * inv_d123;
    m_v[1].a = d123_2 * inv_d123;
    m_v[2].a = d123_3 * inv_d123;
    m_count = 3;
}

}  // namespace

void b2Distance(b2DistanceOutput* output, b2SimplexCache* cache, const b2DistanceInput* input) {
    const b2DistanceProxy* proxyA = &input->proxyA;
    const b2DistanceProxy* proxyB = &input->proxyB;
    const b2Transform& transformA = input->transformA;
    const b2Transform& transformB = input->transformB;

    b2Simplex simplex;
    simplex.ReadCache(cache, proxyA, transformA, proxyB, transformB);

    // The vertices of the last simplex, to detect a repeated support point.
    int32 saveA[3], saveB[3];

    int32 iter = 0;
    while (iter < k_maxIterations) {
        const int32 saveCount = simplex.m_count;
        for (int32 i = 0; i < saveCount; ++i) {
            saveA[i] = simplex.m_v[i].indexA;
            saveB[i] = simplex.m_v[i].indexB;
        }

        switch (simplex.m_count) {
            case 1:
                break;

            case 2:
                simplex.Solve2();
                break;

            case 3:
                simplex.Solve3();
                break;

            default:
                b2Assert(false);
        }

        // The origin is inside the triangle: the shapes overlap.
        if (simplex.m_count == 3) {
            break;
        }

        const b2Vec2 d = simplex.GetSearchDirection();

        // The origin is on the simplex (or too close to tell): overlap.
        if (d.LengthSquared() < b2_epsilon * b2_epsilon) {
            break;
        }

        // The support point of B - A along d.
        b2SimplexVertex* vertex = simplex.m_v + simplex.m_count;
        vertex->indexA = proxyA->GetSupport(b2MulT(transformA.R, -d));
        vertex->wA = b2Mul(transformA, proxyA->GetVertex(vertex->indexA));
        vertex->indexB = proxyB->GetSupport(b2MulT(transformB.R, d));
        vertex->wB = b2Mul(transformB, proxyB->GetVertex(vertex->indexB));
        vertex->w = vertex->wB - vertex->wA;

        ++iter;

        // A support point already in the simplex: no further progress is possible.
        bool duplicate = false;
        for (int32 i = 0; i < saveCount; ++i) {
            if (vertex->indexA == saveA[i] && vertex->indexB == saveB[i]) {
                duplicate = true;
                break;
            }
        }
        if (duplicate) {
            break;
        }

        ++simplex.m_count;
    }

    simplex.GetWitnessPoints(&output->pointA, &output->pointB);
    output->distance = b2Distance(output->pointA, output->pointB);
    output->iterations = iter;

    simplex.WriteCache(cache);

    if (input->useRadii) {
        const float32 rA = proxyA->m_radius;
        const float32 rB = proxyB->m_radius;

        if (output->distance > rA + rB && output->distance > b2_epsilon) {
            // The shapes are apart: move the witness points to the outer surfaces.
            output->distance -= rA + rB;
            b2Vec2 normal = output->pointB - output->pointA;
            normal.Normalize();
            output->pointA += rA * normal;
            output->pointB -= rB * normal;
        } else {
            // The skins overlap: both witness points at their midpoint.
            const b2Vec2 p = 0.5f * (output->pointA + output->pointB);
            output->pointA = p;
            output->pointB = p;
            output->distance = 0.0f;
        }
    }
}
