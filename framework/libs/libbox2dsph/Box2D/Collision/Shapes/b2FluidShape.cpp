/*
 * Clones a fluid particle's shape and gives it a broad-phase box of fixed size around its centre.
 */
#include "Box2D/Collision/Shapes/b2FluidShape.h"

#include <new>

#include "Box2D/Common/b2BlockAllocator.h"

b2Shape* b2FluidShape::Clone(b2BlockAllocator* allocator) const {
    void* mem = allocator->Allocate(sizeof(b2FluidShape));
    return new (mem) b2FluidShape(*this);
}

void b2FluidShape::ComputeAABB(b2AABB* aabb, const b2Transform& xf) const {
    const b2Vec2 c = xf.position + b2Mul(xf.R, m_p);
    // The radius is not used, unlike in the circle's box.
    const b2Vec2 halfWidth(b2_fluidHalfWidth, b2_fluidHalfWidth);
    aabb->lowerBound = c - halfWidth;
    aabb->upperBound = c + halfWidth;
}
