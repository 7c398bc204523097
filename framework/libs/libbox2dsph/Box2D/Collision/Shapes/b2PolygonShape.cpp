#include "Box2D/Collision/Shapes/b2PolygonShape.h"

#include <new>

#include "Box2D/Common/b2BlockAllocator.h"

namespace {

constexpr float32 k_inv3 = 1.0f / 3.0f;

// Area-weighted centre of the triangle fan from the origin.
b2Vec2 ComputeCentroid(const b2Vec2* vs, int32 count) {
    b2Assert(count >= 2);

    if (count == 2) {
        return 0.5f * (vs[0] + vs[1]);
    }

    b2Vec2 c;
    float32 area = 0.0f;
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2& p2 = vs[i];
        const b2Vec2& p3 = i + 1 < count ? vs[i + 1] : vs[0];
        const float32 triangleArea = 0.5f * b2Cross(p2, p3);
        area += triangleArea;
        c += triangleArea * k_inv3 * (p2 + p3);
    }

    // b2_epsilon, written out as the assertion reports it. A clockwise polygon stops here.
    b2Assert(area > 1.192092896e-07F &&
             "a polygon's vertices must run counter-clockwise around an area above b2_epsilon");
    c *= 1.0f / area;
    return c;
}

}  // namespace

b2Shape* b2PolygonShape::Clone(b2BlockAllocator* allocator) const {
    void* mem = allocator->Allocate(sizeof(b2PolygonShape));
    return new (mem) b2PolygonShape(*this);
}

void b2PolygonShape::CheckVertexCount(int32 count) {
    b2Assert(2 <= count && count <= b2_maxPolygonVertices &&
             "a polygon must have 2 to b2_maxPolygonVertices vertices");
}

void b2PolygonShape::Set(const b2Vec2* vertices, int32 count) {
    CheckVertexCount(count);
    m_vertexCount = count;

    for (int32 i = 0; i < m_vertexCount; ++i) {
        m_vertices[i] = vertices[i];
    }

    for (int32 i = 0; i < m_vertexCount; ++i) {
        const int32 i2 = i + 1 < m_vertexCount ? i + 1 : 0;
        const b2Vec2 edge = m_vertices[i2] - m_vertices[i];
        // A NaN vertex fails it as well: its edges have no length.
        b2Assert(edge.LengthSquared() > b2_epsilon * b2_epsilon &&
                 "a polygon's vertices must be numbers, each more than b2_epsilon from the next");
        m_normals[i] = b2Cross(edge, 1.0f);
        m_normals[i].Normalize();
    }

    m_centroid = ComputeCentroid(m_vertices, m_vertexCount);
}

void b2PolygonShape::SetAsBox(float32 hx, float32 hy) {
    // A negative half-width turns the box inside out: its normals point inwards.
    b2Assert(b2IsValid(hx) && hx >= 0.0f && b2IsValid(hy) && hy >= 0.0f &&
             "a box's half-widths must be finite and not negative");
    m_vertexCount = 4;
    m_vertices[0].Set(-hx, -hy);
    m_vertices[1].Set(hx, -hy);
    m_vertices[2].Set(hx, hy);
    m_vertices[3].Set(-hx, hy);
    m_normals[0].Set(0.0f, -1.0f);
    m_normals[1].Set(1.0f, 0.0f);
    m_normals[2].Set(0.0f, 1.0f);
    m_normals[3].Set(-1.0f, 0.0f);
    m_centroid.SetZero();
}

void b2PolygonShape::SetAsBox(float32 hx, float32 hy, const b2Vec2& center, float32 angle) {
    SetAsBox(hx, hy);
    m_centroid = center;

    b2Transform xf;
    xf.Set(center, angle);
    for (int32 i = 0; i < m_vertexCount; ++i) {
        m_vertices[i] = b2Mul(xf, m_vertices[i]);
        m_normals[i] = b2Mul(xf.R, m_normals[i]);
    }
}

bool b2PolygonShape::TestPoint(const b2Transform& xf, const b2Vec2& p) const {
    const b2Vec2 pLocal = b2MulT(xf.R, p - xf.position);
    for (int32 i = 0; i < m_vertexCount; ++i) {
        if (b2Dot(m_normals[i], pLocal - m_vertices[i]) > 0.0f) {
            return false;
        }
    }
    return true;
}

bool b2PolygonShape::RayCast(b2RayCastOutput* output, const b2RayCastInput& input,
                             const b2Transform& xf) const {
    // Work in the shape's frame.
    const b2Vec2 p1 = b2MulT(xf.R, input.p1 - xf.position);
    const b2Vec2 p2 = b2MulT(xf.R, input.p2 - xf.position);
    const b2Vec2 d = p2 - p1;

    if (m_vertexCount == 2) {
        return RayCastSegment(output, p1, d, input.maxFraction, xf.R);
    }

    // Clip the ray against every edge's half plane; the last plane it enters is the hit.
    float32 lower = 0.0f, upper = input.maxFraction;
    int32 index = -1;
    for (int32 i = 0; i < m_vertexCount; ++i) {
        // p = p1 + a * d
        // dot(normal, p - v) = 0
        // dot(normal, p1 - v) + a * dot(normal, d) = 0
        const float32 numerator = b2Dot(m_normals[i], m_vertices[i] - p1);
        const float32 denominator = b2Dot(m_normals[i], d);

        if (denominator == 0.0f) {
            // Parallel to this edge and outside it.
            if (numerator < 0.0f) {
                return false;
            }
        } else if (denominator < 0.0f && numerator < lower * denominator) {
            // Entering this half plane later than the others.
            lower = numerator / denominator;
            index = i;
        } else if (denominator > 0.0f && numerator < upper * denominator) {
            // Leaving this half plane earlier than the others.
            upper = numerator / denominator;
        }

        if (upper < lower) {
            return false;
        }
    }

    b2Assert(0.0f <= lower && lower <= input.maxFraction);

    // index < 0: the ray starts inside.
    if (index >= 0) {
        output->fraction = lower;
        output->normal = b2Mul(xf.R, m_normals[index]);
        return true;
    }
    return false;
}

// The ray against the segment's line, then the hit point against the segment's ends. The
// normal faces the ray's start and is given in world coordinates like the other ray casts.
bool b2PolygonShape::RayCastSegment(b2RayCastOutput* output, const b2Vec2& p1, const b2Vec2& d,
                                    float32 maxFraction, const b2Mat22& R) const {
    const b2Vec2& v1 = m_vertices[0];
    const b2Vec2& v2 = m_vertices[1];
    const b2Vec2& normal = m_normals[0];

    // q = p1 + t * d
    // dot(normal, q - v1) = 0
    // dot(normal, p1 - v1) + t * dot(normal, d) = 0
    const float32 numerator = b2Dot(normal, v1 - p1);
    const float32 denominator = b2Dot(normal, d);
    if (denominator == 0.0f) {
        return false;
    }

    const float32 t = numerator / denominator;
    if (t < 0.0f || maxFraction < t) {
        return false;
    }

    const b2Vec2 q = p1 + t * d;

    // q = v1 + s * r
    // s = dot(q - v1, r) / dot(r, r)
    const b2Vec2 r = v2 - v1;
    const float32 rr = b2Dot(r, r);
    if (rr == 0.0f) {
        return false;
    }

    const float32 s = b2Dot(q - v1, r) / rr;
    if (s < 0.0f || 1.0f < s) {
        return false;
    }

    output->fraction = t;
    output->normal = b2Mul(R, numerator > 0.0f ? -normal : normal);
    return true;
}

void b2PolygonShape::ComputeAABB(b2AABB* aabb, const b2Transform& xf) const {
    b2Vec2 lower = b2Mul(xf, m_vertices[0]);
    b2Vec2 upper = lower;

    for (int32 i = 1; i < m_vertexCount; ++i) {
        const b2Vec2 v = b2Mul(xf, m_vertices[i]);
        lower = b2Min(lower, v);
        upper = b2Max(upper, v);
    }

    const b2Vec2 r(m_radius, m_radius);
    aabb->lowerBound = lower - r;
    aabb->upperBound = upper + r;
}

// The polygon is fanned into triangles from the body origin; each triangle (0, e1, e2) adds its
// area, its area-weighted centroid and its polar moment about the origin:
//   I = (D / 12) * (e1.x^2 + e1.x e2.x + e2.x^2 + e1.y^2 + e1.y e2.y + e2.y^2), D = e1 x e2.
void b2PolygonShape::ComputeMass(b2MassData* massData, float32 density) const {
    // A polygon never set has no vertices.
    CheckVertexCount(m_vertexCount);

    // A segment has no area.
    if (m_vertexCount == 2) {
        massData->center = 0.5f * (m_vertices[0] + m_vertices[1]);
        massData->mass = 0.0f;
        massData->I = 0.0f;
        return;
    }

    b2Vec2 center;
    float32 area = 0.0f;
    float32 I = 0.0f;

    for (int32 i = 0; i < m_vertexCount; ++i) {
        const b2Vec2& e1 = m_vertices[i];
        const b2Vec2& e2 = i + 1 < m_vertexCount ? m_vertices[i + 1] : m_vertices[0];

        const float32 D = b2Cross(e1, e2);
        const float32 triangleArea = 0.5f * D;
        area += triangleArea;
        center += triangleArea * k_inv3 * (e1 + e2);

        const float32 intx2 = k_inv3 * (0.25f * (e1.x * e1.x + e2.x * e1.x + e2.x * e2.x));
        const float32 inty2 = k_inv3 * (0.25f * (e1.y * e1.y + e2.y * e1.y + e2.y * e2.y));
        I += D * (intx2 + inty2);
    }

    massData->mass = density * area;

    // b2_epsilon, written out as the assertion reports it. The fan is summed from the body
    // origin, so a polygon small for its distance from it may round to no area as well.
    b2Assert(area > 1.192092896e-07F &&
             "a polygon's vertices must run counter-clockwise around an area above b2_epsilon");
    center *= 1.0f / area;
    massData->center = center;

    // Inertia about the body origin, as the body's mass reset expects.
    massData->I = density * I;
}
