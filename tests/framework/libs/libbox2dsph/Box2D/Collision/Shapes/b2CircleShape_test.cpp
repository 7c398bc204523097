/*
 * Checks b2CircleShape's mass data, bounds, point test, ray casts and cloning against values
 * worked by hand.
 */
#include "Box2D/Collision/Shapes/b2CircleShape.h"

#include <gtest/gtest.h>

#include "Box2D/Common/b2BlockAllocator.h"

namespace {

b2CircleShape Circle(float32 radius, b2Vec2 center) {
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = center;
    return circle;
}

b2Transform Transform(float32 x, float32 y, float32 angle) {
    b2Transform xf;
    xf.Set(b2Vec2(x, y), angle);
    return xf;
}

TEST(b2CircleShapeTest, MassDataAboutTheBodyOrigin) {
    struct Case {
        b2CircleShape shape;
        float32 density;
        float32 mass;
        float32 I;
    };
    const float32 halfPi = 0.5f * b2_pi;
    const Case cases[] = {
        {Circle(0.5f, {0.0f, 0.0f}), 2.0f, halfPi, b2_pi / 16.0f},
        {Circle(0.5f, {1.0f, 0.0f}), 2.0f, halfPi, halfPi * (0.125f + 1.0f)},
        {Circle(0.01f, {0.0f, 0.0f}), 1000.0f, 0.1f * b2_pi, 0.1f * b2_pi * 0.5f * 1e-4f},
    };
    for (const Case& c : cases) {
        b2MassData massData;
        c.shape.ComputeMass(&massData, c.density);
        EXPECT_FLOAT_EQ(massData.mass, c.mass);
        EXPECT_EQ(massData.center, c.shape.m_p);
        EXPECT_FLOAT_EQ(massData.I, c.I);
    }
}

TEST(b2CircleShapeTest, BoundsFollowTheTransformedCentre) {
    const b2CircleShape circle = Circle(0.5f, {1.0f, 0.0f});
    b2AABB aabb;
    // A quarter turn carries the local centre (1, 0) to (0, 1) about the body origin (0, 2).
    circle.ComputeAABB(&aabb, Transform(0.0f, 2.0f, 0.5f * b2_pi));
    // The turned centre is (0, 3), widened by the radius 0.5 each way.
    EXPECT_NEAR(aabb.lowerBound.x, -0.5f, 1e-6f);
    EXPECT_NEAR(aabb.lowerBound.y, 2.5f, 1e-6f);
    EXPECT_NEAR(aabb.upperBound.x, 0.5f, 1e-6f);
    EXPECT_NEAR(aabb.upperBound.y, 3.5f, 1e-6f);
}

TEST(b2CircleShapeTest, PointsOnTheRimAreInside) {
    const b2CircleShape circle = Circle(0.5f, {1.0f, 0.0f});
    // This transform carries the centre (1, 0) to the world origin, so each point is judged by its
    // distance from (0, 0): exactly 0.5 counts as inside, while 0.5001 and (0.4, 0.4), about 0.566
    // away, do not.
    const b2Transform xf = Transform(-1.0f, 0.0f, 0.0f);
    const std::pair<b2Vec2, bool> cases[] = {
        {{0.0f, 0.0f}, true},     {{0.5f, 0.0f}, true},  {{0.0f, -0.5f}, true},
        {{0.5001f, 0.0f}, false}, {{0.4f, 0.4f}, false},
    };
    for (const auto& [p, inside] : cases) {
        EXPECT_EQ(circle.TestPoint(xf, p), inside) << p.x << ", " << p.y;
    }
}

TEST(b2CircleShapeTest, RayCasts) {
    struct Case {
        const char* name;
        b2RayCastInput input;
        bool hit;
        float32 fraction;
        b2Vec2 normal;
    };
    const b2CircleShape circle = Circle(1.0f, {0.0f, 0.0f});
    // The ray from -3 to 3 is 6 long and meets the rim at x = -1, 2 in, for 1/3; from below it is
    // 2 long and meets y = -1 halfway. A maximum fraction of 0.3 ends before 1/3, and a ray that
    // starts inside, misses, points away or has no length gives no hit.
    const Case cases[] = {
        {"head on", {{-3.0f, 0.0f}, {3.0f, 0.0f}, 1.0f}, true, 1.0f / 3.0f, {-1.0f, 0.0f}},
        {"from below", {{0.0f, -2.0f}, {0.0f, 0.0f}, 1.0f}, true, 0.5f, {0.0f, -1.0f}},
        {"stops short", {{-3.0f, 0.0f}, {3.0f, 0.0f}, 0.3f}, false, 0.0f, {}},
        {"starts inside", {{0.0f, 0.0f}, {3.0f, 0.0f}, 1.0f}, false, 0.0f, {}},
        {"passes beside", {{-3.0f, 2.0f}, {3.0f, 2.0f}, 1.0f}, false, 0.0f, {}},
        {"points away", {{-3.0f, 0.0f}, {-6.0f, 0.0f}, 1.0f}, false, 0.0f, {}},
        {"no length", {{-3.0f, 0.0f}, {-3.0f, 0.0f}, 1.0f}, false, 0.0f, {}},
    };
    for (const Case& c : cases) {
        b2RayCastOutput output;
        // ASSERT ends the test on a wrong hit flag, before fraction and normal are compared for a
        // case that went wrong.
        ASSERT_EQ(circle.RayCast(&output, c.input, b2Transform()), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(output.fraction, c.fraction, 1e-6f) << c.name;
            EXPECT_NEAR(output.normal.x, c.normal.x, 1e-6f) << c.name;
            EXPECT_NEAR(output.normal.y, c.normal.y, 1e-6f) << c.name;
        }
    }
}

TEST(b2CircleShapeTest, CloneCopiesRadiusAndCentre) {
    b2BlockAllocator allocator;
    const b2CircleShape original = Circle(0.25f, {1.0f, -2.0f});
    b2Shape* clone = original.Clone(&allocator);
    ASSERT_NE(clone, &original);
    ASSERT_EQ(clone->GetType(), b2Shape::e_circle);
    EXPECT_EQ(clone->GetRadius(), 0.25f);
    EXPECT_EQ(static_cast<b2CircleShape*>(clone)->m_p, b2Vec2(1.0f, -2.0f));
    // The clone lives in the block allocator, so it is destroyed by hand and its block returned at
    // the circle's size.
    clone->~b2Shape();
    allocator.Free(clone, sizeof(b2CircleShape));
}

}  // namespace
