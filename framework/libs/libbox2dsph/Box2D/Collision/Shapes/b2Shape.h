#pragma once

#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Common/b2Math.h"

class b2BlockAllocator;

// Mass properties of a shape, with the rotational inertia about the body origin.
struct b2MassData {
    float32 mass = 0.0f;
    b2Vec2 center;
    float32 I = 0.0f;
};

// Collision geometry of a fixture. Shapes are immutable once attached; a fixture owns a clone
// made in its world's block allocator and destroys it by type.
class b2Shape {
  public:
    enum Type : int32 { e_unknown = -1, e_circle = 0, e_polygon = 1, e_typeCount = 2 };

    virtual ~b2Shape() = default;

    // A copy of this shape in a block of its own kind's size.
    virtual b2Shape* Clone(b2BlockAllocator* allocator) const = 0;

    // True when the world point p lies in the shape under transform xf.
    virtual bool TestPoint(const b2Transform& xf, const b2Vec2& p) const = 0;

    // True, with output filled, when the ray enters the shape within input.maxFraction.
    virtual bool RayCast(b2RayCastOutput* output, const b2RayCastInput& input,
                         const b2Transform& transform) const = 0;

    // The box of the shape under transform xf.
    virtual void ComputeAABB(b2AABB* aabb, const b2Transform& xf) const = 0;

    // Mass, centre of mass and inertia about the body origin for a density in kg/m^2.
    virtual void ComputeMass(b2MassData* massData, float32 density) const = 0;

    Type GetType() const { return m_type; }
    float32 GetRadius() const { return m_radius; }

    Type m_type;
    // Skin radius; for a circle its radius.
    float32 m_radius;

  protected:
    b2Shape(Type type, float32 radius) : m_type(type), m_radius(radius) {}
    b2Shape(const b2Shape&) = default;
    b2Shape& operator=(const b2Shape&) = default;
};
