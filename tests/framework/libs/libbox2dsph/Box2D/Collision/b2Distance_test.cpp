/*
 * Checks b2Distance, which finds the gap and closest points between two convex shapes placed by
 * transforms, against worked box and circle cases and against a brute-force distance over random
 * polygon and circle pairs. Every query goes through the Distance helper, which fills a
 * b2DistanceInput and passes the caller's b2SimplexCache straight through. Tests reset cache.count
 * to start cold, or keep the cache to start from the previous simplex. useRadii decides whether
 * each proxy's radius comes off the core distance.
 */
#include "Box2D/Collision/b2Distance.h"

#include <gtest/gtest.h>

#include "framework/libs/libbox2dsph/Box2D/Collision/random_shapes.h"

namespace {

// A square centred on the local origin, 2h on a side.
b2PolygonShape Box(float32 h) {
    b2PolygonShape box;
    box.SetAsBox(h, h);
    return box;
}

// The cache is read as a starting simplex and written back, so whatever one call leaves in it
// carries into the next call that gets the same cache.
b2DistanceOutput Distance(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                          const b2Transform& xfB, bool useRadii, b2SimplexCache* cache) {
    b2DistanceInput input;
    input.proxyA.Set(&a);
    input.proxyB.Set(&b);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = useRadii;
    b2DistanceOutput output;
    b2Distance(&output, cache, &input);
    return output;
}

// Translation only, with angle 0.
b2Transform At(float32 x, float32 y) {
    b2Transform xf;
    xf.Set(b2Vec2(x, y), 0.0f);
    return xf;
}

TEST(b2DistanceTest, ProxiesOfCirclesAndPolygons) {
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    circle.m_p.Set(1.0f, 2.0f);
    b2DistanceProxy proxy;
    proxy.Set(&circle);
    EXPECT_EQ(proxy.GetVertexCount(), 1);
    EXPECT_EQ(proxy.GetVertex(0), circle.m_p);
    EXPECT_EQ(proxy.m_radius, 0.3f);

    const b2PolygonShape box = Box(0.5f);
    proxy.Set(&box);
    EXPECT_EQ(proxy.GetVertexCount(), 4);
    EXPECT_EQ(proxy.m_radius, b2_polygonRadius);
    // The farthest vertex along a direction; the first one wins a tie.
    EXPECT_EQ(proxy.GetSupport(b2Vec2(1.0f, 1.0f)), 2);
    // Along +x, vertices 1 (0.5, -0.5) and 2 (0.5, 0.5) tie at x = 0.5, so the first of them,
    // index 1, is returned.
    EXPECT_EQ(proxy.GetSupport(b2Vec2(1.0f, 0.0f)), 1);
}

TEST(b2DistanceTest, BoxesTwoApartWithAndWithoutSkins) {
    const b2PolygonShape box = Box(0.5f);
    b2SimplexCache cache;
    // The facing sides are at x = 0.5 and 3 - 0.5 = 2.5, so the gap is 2. The 0.3 shift in y still
    // leaves the faces overlapping in y, so the gap stays horizontal.
    const b2DistanceOutput bare = Distance(box, At(0, 0), box, At(3.0f, 0.3f), false, &cache);
    EXPECT_NEAR(bare.distance, 2.0f, 1e-6f);
    EXPECT_NEAR(bare.pointA.x, 0.5f, 1e-6f);
    EXPECT_NEAR(bare.pointB.x, 2.5f, 1e-6f);

    // Cleared so the skinned query starts cold instead of from the simplex the first call left.
    cache.count = 0;
    const b2DistanceOutput skinned = Distance(box, At(0, 0), box, At(3.0f, 0.3f), true, &cache);
    // The expectations take each box's radius as 0.01: 2 - 2 x 0.01 = 1.98, and each witness point
    // moves 0.01 inward.
    EXPECT_NEAR(skinned.distance, 1.98f, 1e-6f);
    EXPECT_NEAR(skinned.pointA.x, 0.51f, 1e-6f);
    EXPECT_NEAR(skinned.pointB.x, 2.49f, 1e-6f);
}

TEST(b2DistanceTest, OverlappingSkinsMeetAtTheMidpoint) {
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2SimplexCache cache;
    // The centres are 0.8 apart and the radii sum to 1, so the skins overlap by 0.2. The distance
    // clamps to 0, and both points land at the midpoint, x = 0.4.
    const b2DistanceOutput output = Distance(circle, At(0, 0), circle, At(0.8f, 0), true, &cache);
    EXPECT_EQ(output.distance, 0.0f);
    EXPECT_EQ(output.pointA, output.pointB);
    EXPECT_NEAR(output.pointA.x, 0.4f, 1e-6f);
}

TEST(b2DistanceTest, MatchesBruteForceOnRandomConvexPairs) {
    RandomShapes random(1234);
    int32 overlapping = 0;
    for (int32 trial = 0; trial < 600; ++trial) {
        const b2PolygonShape polygonA = random.Polygon();
        const b2PolygonShape polygonB = random.Polygon();
        const b2CircleShape circle = random.Circle();
        // Polygon pairs, with a circle now and then on either side.
        const b2Shape& a = trial % 7 == 3 ? static_cast<const b2Shape&>(circle) : polygonA;
        const b2Shape& b = trial % 5 == 1 ? static_cast<const b2Shape&>(circle) : polygonB;
        const b2Transform xfA = random.Transform(2.0f);
        const b2Transform xfB = random.Transform(2.0f);

        b2DistanceProxy proxyA, proxyB;
        proxyA.Set(&a);
        proxyB.Set(&b);
        // The expected value comes from each proxy's vertices in world space. A circle gives only
        // its centre, so the expected value is a core distance with the radii left out.
        const std::vector<b2Vec2> verticesA = WorldVertices(proxyA, xfA);
        const std::vector<b2Vec2> verticesB = WorldVertices(proxyB, xfB);
        const float32 expected = BruteForceDistance(verticesA, verticesB);
        // Counts the pairs whose cores overlap.
        overlapping += expected == 0.0f;

        b2SimplexCache cache;
        const b2DistanceOutput output = Distance(a, xfA, b, xfB, false, &cache);
        // The tolerance grows with the distance: 1e-4 at contact, 1e-3 at a gap of 9.
        ASSERT_NEAR(output.distance, expected, 1e-4f * (1.0f + expected)) << trial;
        EXPECT_LE(output.iterations, 20) << trial;

        // The witness points lie on their shapes and are the distance apart.
        EXPECT_NEAR(b2Distance(output.pointA, output.pointB), output.distance, 1e-5f);
        // Measured with the same brute-force helper, each witness point lies within 1e-4 of its
        // own shape's world vertices.
        EXPECT_LT(BruteForceDistance({output.pointA}, verticesA), 1e-4f) << trial;
        EXPECT_LT(BruteForceDistance({output.pointB}, verticesB), 1e-4f) << trial;

        // Starting again from the cache gives the same answer without more work.
        const b2DistanceOutput again = Distance(a, xfA, b, xfB, false, &cache);
        EXPECT_NEAR(again.distance, output.distance, 1e-5f) << trial;
        EXPECT_LE(again.iterations, output.iterations) << trial;

        // The radii come off the distance, down to 0.
        cache.count = 0;
        const b2DistanceOutput skinned = Distance(a, xfA, b, xfB, true, &cache);
        // The sum of both proxies' radii; a polygon proxy's radius is b2_polygonRadius.
        const float32 radii = proxyA.m_radius + proxyB.m_radius;
        EXPECT_NEAR(skinned.distance, b2Max(0.0f, expected - radii), 1e-4f * (1.0f + expected))
            << trial;
    }
    // Both outcomes were exercised.
    EXPECT_GT(overlapping, 50);
    EXPECT_LT(overlapping, 550);
}

}  // namespace
