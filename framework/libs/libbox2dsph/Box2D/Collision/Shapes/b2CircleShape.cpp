#include "Box2D/Collision/Shapes/b2CircleShape.h"

#include <new>

#include "Box2D/Common/b2BlockAllocator.h"

b2Shape* b2CircleShape::Clone(b2BlockAllocator* allocator) const {
    void* mem = allocator->Allocate(sizeof(b2CircleShape));
    return new (mem) b2CircleShape(*this);
}

bool b2CircleShape::TestPoint(const b2Transform& xf, const b2Vec2& p) const {
    const b2Vec2 center = xf.position + b2Mul(xf.R, m_p);
    const b2Vec2 d = p - center;
    return b2Dot(d, d) <= m_radius * m_radius;
}

// The smallest root a of |s + a d|^2 = r^2 (with s = p1 - centre, d = p2 - p1), scaled by
// |d|^2 so that no square root of the length is needed.
bool b2CircleShape::RayCast(b2RayCastOutput* output, const b2RayCastInput& input,
                            const b2Transform& transform) const {
    const b2Vec2 position = transform.position + b2Mul(transform.R, m_p);
    const b2Vec2 s = input.p1 - position;
    const float32 b = b2Dot(s, s) - m_radius * m_radius;

    const b2Vec2 d = input.p2 - input.p1;
    const float32 c = b2Dot(s, d);
    const float32 rr = b2Dot(d, d);
    const float32 sigma = c * c - rr * b;

    // No real root, or a ray too short to tell.
    if (sigma < 0.0f || rr < b2_epsilon) {
        return false;
    }

    float32 a = -(c + b2Sqrt(sigma));

    if (0.0f <= a && a <= input.maxFraction * rr) {
        a /= rr;
        output->fraction = a;
        output->normal = s + a * d;
        output->normal.Normalize();
        return true;
    }
    return false;
}

void b2CircleShape::ComputeAABB(b2AABB* aabb, const b2Transform& xf) const {
    const b2Vec2 p = xf.position + b2Mul(xf.R, m_p);
    aabb->lowerBound.Set(p.x - m_radius, p.y - m_radius);
    aabb->upperBound.Set(p.x + m_radius, p.y + m_radius);
}

void b2CircleShape::ComputeMass(b2MassData* massData, float32 density) const {
    massData->mass = density * b2_pi * m_radius * m_radius;
    massData->center = m_p;
    // Inertia about the local origin.
    massData->I = massData->mass * (0.5f * m_radius * m_radius + b2Dot(m_p, m_p));
}
