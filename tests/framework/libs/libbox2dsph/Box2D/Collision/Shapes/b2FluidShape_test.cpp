/*
 * Checks that b2FluidShape passes for a circle in type, point test, ray cast, mass and cloning,
 * while its bounds are a fixed box about its centre whatever the radius.
 */
#include "Box2D/Collision/Shapes/b2FluidShape.h"

#include <gtest/gtest.h>

#include "Box2D/Common/b2BlockAllocator.h"

namespace {

b2FluidShape Particle(float32 radius) {
    b2FluidShape particle;
    particle.m_radius = radius;
    // The centre is off the origin so that a transform's turn shows in the results.
    particle.m_p.Set(0.1f, 0.0f);
    return particle;
}

TEST(b2FluidShapeTest, IsACircleToTheRestOfTheEngine) {
    const b2FluidShape particle;
    EXPECT_EQ(particle.GetType(), b2Shape::e_circle);
    EXPECT_EQ(particle.GetRadius(), 0.0f);
    EXPECT_EQ(particle.m_p, b2Vec2(0.0f, 0.0f));
}

TEST(b2FluidShapeTest, BoxIsTheCentrePlusMinusAHalfWidthWhateverTheRadius) {
    b2Transform xf;
    xf.Set(b2Vec2(1.0f, 1.0f), 0.5f * b2_pi);
    // At a quarter turn about (1, 1) the centre lands at (1, 1.1); the box is that point ±0.05 for
    // radius 0 and radius 1 alike.
    for (const float32 radius : {0.0f, 0.01f, 0.2f, 1.0f}) {
        b2AABB aabb;
        Particle(radius).ComputeAABB(&aabb, xf);
        // The local centre (0.1, 0) turns to (0, 0.1).
        EXPECT_NEAR(aabb.lowerBound.x, 0.95f, 1e-6f) << radius;
        EXPECT_NEAR(aabb.lowerBound.y, 1.05f, 1e-6f) << radius;
        EXPECT_NEAR(aabb.upperBound.x, 1.05f, 1e-6f) << radius;
        EXPECT_NEAR(aabb.upperBound.y, 1.15f, 1e-6f) << radius;
    }
}

TEST(b2FluidShapeTest, PointTestRayCastAndMassAreTheCirclesOwn) {
    const b2FluidShape particle = Particle(0.2f);
    const b2Transform identity;

    // With radius 0.2 at (0.1, 0), the point 0.25 is 0.15 from the centre and 0.35 is 0.25 from
    // it; the ray from -1 to 1 meets the rim at x = -0.1, 0.9 along its length of 2, for 0.45.
    EXPECT_TRUE(particle.TestPoint(identity, b2Vec2(0.25f, 0.0f)));
    EXPECT_FALSE(particle.TestPoint(identity, b2Vec2(0.35f, 0.0f)));

    b2RayCastOutput output;
    const b2RayCastInput ray{{-1.0f, 0.0f}, {1.0f, 0.0f}, 1.0f};
    ASSERT_TRUE(particle.RayCast(&output, ray, identity));
    EXPECT_NEAR(output.fraction, 0.45f, 1e-6f);

    b2MassData massData;
    particle.ComputeMass(&massData, 1000.0f);
    EXPECT_FLOAT_EQ(massData.mass, 1000.0f * b2_pi * 0.04f);
}

TEST(b2FluidShapeTest, CloneStaysAFluidShapeInACircleSizedBlock) {
    b2BlockAllocator allocator;
    const b2FluidShape original = Particle(0.3f);
    b2Shape* clone = original.Clone(&allocator);
    ASSERT_NE(clone, &original);
    EXPECT_EQ(clone->GetType(), b2Shape::e_circle);
    EXPECT_EQ(clone->GetRadius(), 0.3f);
    EXPECT_EQ(static_cast<b2CircleShape*>(clone)->m_p, b2Vec2(0.1f, 0.0f));

    b2AABB aabb;
    clone->ComputeAABB(&aabb, b2Transform());
    // The box is 0.1 wide, not twice the radius 0.3, so the copy still has the fluid shape's
    // bounds.
    EXPECT_NEAR(aabb.upperBound.x - aabb.lowerBound.x, 0.1f, 1e-6f);

    // Fixtures give circle-typed shapes back in a circle's size.
    clone->~b2Shape();
    allocator.Free(clone, sizeof(b2CircleShape));
}

}  // namespace
