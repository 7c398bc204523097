/*
 * Checks the narrow-phase collide functions, segment clipping and the overlap tests. Each case
 * places shapes with transforms, runs the matching collide function through one dispatcher, and
 * reads back the manifold's point count, type, normal, points and feature ids. Several tests then
 * pass the manifold to b2WorldManifold::Initialize along with the shapes' radii, and check the
 * world normal and the contact point, which lies between the two surfaces. Many cases put their
 * distances just either side of a threshold, so they show how a polygon's skin widens contact.
 */
#include "Box2D/Collision/b2Collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2FluidShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"

namespace {

b2CircleShape Circle(float32 radius) {
    b2CircleShape circle;
    circle.m_radius = radius;
    return circle;
}

// A box centred on its body origin with half extents hx and hy; Box(0.5, 0.5) is the unit square
// from -0.5 to 0.5.
b2PolygonShape Box(float32 hx, float32 hy) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    return box;
}

b2Transform At(float32 x, float32 y, float32 angle = 0.0f) {
    b2Transform xf;
    xf.Set(b2Vec2(x, y), angle);
    return xf;
}

// Runs the collide function that fits the two shapes' types.
b2Manifold Collide(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                   const b2Transform& xfB) {
    // Left as constructed: ShapesApartLeaveTheManifoldUntouched shows that each collide function
    // resets pointCount itself, so a miss still reads as zero points.
    b2Manifold manifold;
    if (a.GetType() == b2Shape::e_circle && b.GetType() == b2Shape::e_circle) {
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(&a), xfA,
                         static_cast<const b2CircleShape*>(&b), xfB);
    } else if (a.GetType() == b2Shape::e_polygon && b.GetType() == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(&a), xfA,
                                  static_cast<const b2CircleShape*>(&b), xfB);
    } else {
        b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(&a), xfA,
                          static_cast<const b2PolygonShape*>(&b), xfB);
    }
    return manifold;
}

TEST(b2CollisionTest, PointCounts) {
    struct Case {
        const char* name;
        // References let one array hold circles, polygons and the fluid shape side by side; the
        // shapes are declared before the array.
        const b2Shape& a;
        b2Transform xfA;
        const b2Shape& b;
        b2Transform xfB;
        int32 points;
    };
    const b2CircleShape half = Circle(0.5f);
    const b2PolygonShape unit = Box(0.5f, 0.5f);
    const b2PolygonShape wide = Box(2.0f, 0.5f);
    const float32 diagonal = std::sqrt(0.5f);
    // Each pair of cases straddles a threshold. Circles 1.0 apart touch with no skin, but 1.0001
    // apart they do not. Boxes at a gap of 0.015 still make two points, while at 0.025 they make
    // none, so the two skins together measure between those gaps. Near a corner, the
    // corner-to-centre distance is 0.35·√2 ≈ 0.495, inside 0.5 plus skin; at 0.87 it is 0.37·√2 ≈
    // 0.523, outside.
    const Case cases[] = {
        {"circles 1.0 apart", half, At(0, 0), half, At(1.0f, 0), 1},
        {"circles 1.0001 apart", half, At(0, 0), half, At(1.0001f, 0), 0},
        {"coincident circles", half, At(2, 2), half, At(2, 2), 1},
        {"circle centre inside a box", unit, At(0, 0), half, At(0.3f, 0.1f), 1},
        {"circle within the skin of a face", unit, At(0, 0), half, At(1.009f, 0), 1},
        {"circle beyond the skin of a face", unit, At(0, 0), half, At(1.02f, 0), 0},
        {"circle near a corner", unit, At(0, 0), half, At(0.85f, 0.85f), 1},
        {"circle off a corner", unit, At(0, 0), half, At(0.87f, 0.87f), 0},
        {"boxes at a gap of 0.015", unit, At(0, 0), unit, At(1.015f, 0), 2},
        {"boxes at a gap of 0.025", unit, At(0, 0), unit, At(1.025f, 0), 0},
        {"overlapping boxes", unit, At(0, 0), unit, At(0.9f, 0.2f), 2},
        {"box resting on a wide box", wide, At(0, 0), unit, At(0.3f, 0.995f), 2},
        {"corner resting on a face", wide, At(0, 0), unit,
         At(0, 0.5f + diagonal - 0.005f, 0.25f * b2_pi), 1},
        {"corner above the skins", wide, At(0, 0), unit,
         At(0, 0.5f + diagonal + 0.03f, 0.25f * b2_pi), 0},
        {"fluid particle against a box", unit, At(0, 0), b2FluidShape(), At(0.5f, 0), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Collide(c.a, c.xfA, c.b, c.xfB).pointCount, c.points) << c.name;
    }
}

// All three calls miss and write into one manifold, so any of them touching a field other than
// pointCount would show in the checks that follow.
TEST(b2CollisionTest, ShapesApartLeaveTheManifoldUntouched) {
    const b2CircleShape circle = Circle(0.5f);
    const b2PolygonShape box = Box(0.5f, 0.5f);

    b2Manifold manifold;
    manifold.type = b2Manifold::e_faceB;
    manifold.localNormal.Set(7.0f, 7.0f);
    manifold.localPoint.Set(8.0f, 8.0f);
    manifold.points[0].localPoint.Set(9.0f, 9.0f);
    manifold.pointCount = 2;

    b2CollideCircles(&manifold, &circle, At(0, 0), &circle, At(2, 0));
    b2CollidePolygonAndCircle(&manifold, &box, At(0, 0), &circle, At(0.87f, 0.87f));
    b2CollidePolygons(&manifold, &box, At(0, 0), &box, At(1.025f, 0));

    EXPECT_EQ(manifold.pointCount, 0);
    EXPECT_EQ(manifold.type, b2Manifold::e_faceB);
    EXPECT_EQ(manifold.localNormal, b2Vec2(7.0f, 7.0f));
    EXPECT_EQ(manifold.localPoint, b2Vec2(8.0f, 8.0f));
    EXPECT_EQ(manifold.points[0].localPoint, b2Vec2(9.0f, 9.0f));
}

// Both circles are offset from their bodies, so the test can tell local centres from world ones.
TEST(b2CollisionTest, CircleManifoldAndItsWorldPoint) {
    b2CircleShape a = Circle(0.5f);
    a.m_p.Set(0.25f, 0.0f);
    b2CircleShape b = Circle(0.5f);
    b.m_p.Set(0.0f, -0.5f);

    // World centres (0, 0) and (0.9, 0).
    const b2Transform xfA = At(-0.25f, 0);
    const b2Transform xfB = At(0.9f, 0.5f);
    const b2Manifold manifold = Collide(a, xfA, b, xfB);
    ASSERT_EQ(manifold.pointCount, 1);
    EXPECT_EQ(manifold.type, b2Manifold::e_circles);
    // The manifold stores each circle's centre in its own body frame, not the world centres at (0,
    // 0) and (0.9, 0).
    EXPECT_EQ(manifold.localPoint, a.m_p);
    EXPECT_EQ(manifold.points[0].localPoint, b.m_p);
    EXPECT_EQ(manifold.points[0].id.key, 0u);

    b2WorldManifold world;
    // The radii go in separately, because the manifold holds only local centres.
    world.Initialize(&manifold, xfA, a.m_radius, xfB, b.m_radius);
    EXPECT_NEAR(world.normal.x, 1.0f, 1e-6f);
    EXPECT_NEAR(world.normal.y, 0.0f, 1e-6f);
    // Halfway between the surfaces at 0.5 and 0.4.
    EXPECT_NEAR(world.points[0].x, 0.45f, 1e-6f);
    EXPECT_NEAR(world.points[0].y, 0.0f, 1e-6f);
}

TEST(b2CollisionTest, CoincidentCirclesUseTheFixedNormal) {
    const b2CircleShape circle = Circle(0.5f);
    // The centres coincide, so there is no direction between them to give a normal.
    const b2Manifold manifold = Collide(circle, At(1, 1), circle, At(1, 1));
    b2WorldManifold world;
    world.Initialize(&manifold, At(1, 1), 0.5f, At(1, 1), 0.5f);
    EXPECT_EQ(world.normal, b2Vec2(1.0f, 0.0f));
    // Both surfaces lie 0.5 from the shared centre, one on each side along the fixed normal, and
    // their midpoint is the centre itself.
    EXPECT_NEAR(world.points[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(world.points[0].y, 1.0f, 1e-6f);
}

// The centre (0.3, 0.1) lies at -0.2 from the right face, -0.4 from the top, -0.6 from the bottom
// and -0.8 from the left. The largest of these, -0.2, picks the right face, with normal (1, 0) and
// midpoint (0.5, 0).
TEST(b2CollisionTest, CircleInsideAPolygonTakesTheFaceOfLargestSeparation) {
    const b2PolygonShape box = Box(0.5f, 0.5f);
    b2CircleShape circle = Circle(0.1f);
    circle.m_p.Set(0.3f, 0.1f);
    const b2Manifold manifold = Collide(box, At(0, 0), circle, At(0, 0));
    ASSERT_EQ(manifold.pointCount, 1);
    EXPECT_EQ(manifold.type, b2Manifold::e_faceA);
    EXPECT_EQ(manifold.localNormal, b2Vec2(1.0f, 0.0f));
    EXPECT_EQ(manifold.localPoint, b2Vec2(0.5f, 0.0f));
    EXPECT_EQ(manifold.points[0].localPoint, circle.m_p);
    EXPECT_EQ(manifold.points[0].id.key, 0u);
}

TEST(b2CollisionTest, PolygonAndCircleNormalsByRegion) {
    struct Case {
        const char* name;
        b2Vec2 center;
        b2Vec2 localNormal;
        b2Vec2 localPoint;
        float32 separation;
    };
    const float32 diagonal = std::sqrt(0.5f);
    // Each separation subtracts 0.51, the circle's 0.5 plus the box's skin. Over the face it is
    // 1.005 - 0.5 - 0.51 = -0.005; past the corner it is about 0.495 - 0.51 = -0.015.
    const Case cases[] = {
        // Over the face: the face normal and midpoint.
        {"face", {1.005f, 0.2f}, {1.0f, 0.0f}, {0.5f, 0.0f}, 0.505f - 0.51f},
        // Beyond a corner: the direction from the corner.
        {"corner",
         {0.85f, 0.85f},
         {diagonal, diagonal},
         {0.5f, 0.5f},
         0.35f * std::sqrt(2.0f) - 0.51f},
    };
    const b2PolygonShape box = Box(0.5f, 0.5f);
    const b2CircleShape circle = Circle(0.5f);
    // The box turned a quarter: local directions turn with it.
    const b2Transform xfA = At(3.0f, 0.0f, 0.5f * b2_pi);
    for (const Case& c : cases) {
        // The circle's centre is given in the box's frame and mapped through xfA, so one set of
        // local expectations covers the turned box.
        const b2Transform xfB(b2Mul(xfA, c.center), b2Mat22(0.0f));
        const b2Manifold manifold = Collide(box, xfA, circle, xfB);
        ASSERT_EQ(manifold.pointCount, 1) << c.name;
        EXPECT_EQ(manifold.type, b2Manifold::e_faceA) << c.name;
        EXPECT_NEAR(manifold.localNormal.x, c.localNormal.x, 1e-5f) << c.name;
        EXPECT_NEAR(manifold.localNormal.y, c.localNormal.y, 1e-5f) << c.name;
        EXPECT_NEAR(manifold.localPoint.x, c.localPoint.x, 1e-6f) << c.name;
        EXPECT_NEAR(manifold.localPoint.y, c.localPoint.y, 1e-6f) << c.name;

        b2WorldManifold world;
        world.Initialize(&manifold, xfA, box.m_radius, xfB, circle.m_radius);
        // The manifold's normal is local to A, so it turns by A's rotation to reach the world.
        const b2Vec2 expectedNormal = b2Mul(xfA.R, c.localNormal);
        EXPECT_NEAR(world.normal.x, expectedNormal.x, 1e-5f) << c.name;
        EXPECT_NEAR(world.normal.y, expectedNormal.y, 1e-5f) << c.name;
        // The world point lies halfway between the two surfaces along the normal.
        const b2Vec2 surfaceB = xfB.position - circle.m_radius * world.normal;
        const b2Vec2 expectedPoint = surfaceB - 0.5f * c.separation * world.normal;
        EXPECT_NEAR(world.points[0].x, expectedPoint.x, 1e-5f) << c.name;
        EXPECT_NEAR(world.points[0].y, expectedPoint.y, 1e-5f) << c.name;
    }
}

// The unit box's bottom sits at 0.995 - 0.5 = 0.495, which is 0.005 below the wide box's top at
// 0.5. Either face therefore separates by -0.005, and the tie keeps A's face as the reference.
TEST(b2CollisionTest, EqualSeparationsMakeTheFirstPolygonsFaceTheReference) {
    const b2PolygonShape wide = Box(2.0f, 0.5f);
    const b2PolygonShape unit = Box(0.5f, 0.5f);
    const b2Transform xfA = At(0, 0);
    const b2Transform xfB = At(0.3f, 0.995f);
    const b2Manifold manifold = Collide(wide, xfA, unit, xfB);
    ASSERT_EQ(manifold.pointCount, 2);
    EXPECT_EQ(manifold.type, b2Manifold::e_faceA);
    EXPECT_EQ(manifold.localNormal, b2Vec2(0.0f, 1.0f));
    EXPECT_EQ(manifold.localPoint, b2Vec2(0.0f, 0.5f));
    for (int32 i = 0; i < 2; ++i) {
        EXPECT_EQ(manifold.points[i].id.features.flip, 0) << i;
        // Edge 2 is the box's top face, matching the local normal (0, 1).
        EXPECT_EQ(manifold.points[i].id.features.referenceEdge, 2) << i;
    }

    b2WorldManifold world;
    world.Initialize(&manifold, xfA, wide.m_radius, xfB, unit.m_radius);
    EXPECT_NEAR(world.normal.x, 0.0f, 1e-6f);
    EXPECT_NEAR(world.normal.y, 1.0f, 1e-6f);
    // B's bottom corners, 0.005 into A, each pushed halfway between the skins.
    const float32 xs[] = {world.points[0].x, world.points[1].x};
    EXPECT_NEAR(b2Min(xs[0], xs[1]), -0.2f, 1e-5f);
    EXPECT_NEAR(b2Max(xs[0], xs[1]), 0.8f, 1e-5f);
    EXPECT_NEAR(world.points[0].y, 0.4975f, 1e-5f);
    EXPECT_NEAR(world.points[1].y, 0.4975f, 1e-5f);
}

TEST(b2CollisionTest, DeeperSecondPolygonGivesItsFaceFlippedWithTheNormalFromAToB) {
    // A turned box rests with a corner on B's top face, so B's face separates best.
    const b2PolygonShape unit = Box(0.5f, 0.5f);
    const b2PolygonShape wide = Box(2.0f, 0.5f);
    // The corner of a box turned an eighth lies √0.5 below its centre, so this height puts the
    // corner at y = 0.495.
    const b2Transform xfA = At(0.1f, 0.5f + std::sqrt(0.5f) - 0.005f, 0.25f * b2_pi);
    const b2Transform xfB = At(0, 0);
    const b2Manifold manifold = Collide(unit, xfA, wide, xfB);
    ASSERT_EQ(manifold.pointCount, 1);
    EXPECT_EQ(manifold.type, b2Manifold::e_faceB);
    // Taken from B's face, the normal is local to B and points up. The flip then makes the world
    // normal point from A to B, downward.
    EXPECT_EQ(manifold.localNormal, b2Vec2(0.0f, 1.0f));
    EXPECT_EQ(manifold.points[0].id.features.flip, 1);

    b2WorldManifold world;
    world.Initialize(&manifold, xfA, unit.m_radius, xfB, wide.m_radius);
    EXPECT_NEAR(world.normal.x, 0.0f, 1e-6f);
    EXPECT_NEAR(world.normal.y, -1.0f, 1e-6f);
    // A's lowest corner, at (0.1, 0.495), halfway between the skins.
    EXPECT_NEAR(world.points[0].x, 0.1f, 1e-5f);
    EXPECT_NEAR(world.points[0].y, 0.4975f, 1e-5f);
}

TEST(b2CollisionTest, ClipSegmentToLine) {
    b2ClipVertex in[2];
    in[0].v.Set(-1.0f, 0.0f);
    in[0].id.key = 11;
    in[1].v.Set(3.0f, 0.0f);
    in[1].id.key = 22;

    b2ClipVertex out[2];
    // Both ends behind the line x <= 4.
    ASSERT_EQ(b2ClipSegmentToLine(out, in, b2Vec2(1.0f, 0.0f), 4.0f), 2);
    EXPECT_EQ(out[0].v, in[0].v);
    EXPECT_EQ(out[1].id.key, 22u);

    // Both in front of x <= -2.
    EXPECT_EQ(b2ClipSegmentToLine(out, in, b2Vec2(1.0f, 0.0f), -2.0f), 0);

    // The line x <= 1 cuts the segment: the far end is replaced by the crossing, keeping its id.
    ASSERT_EQ(b2ClipSegmentToLine(out, in, b2Vec2(1.0f, 0.0f), 1.0f), 2);
    EXPECT_EQ(out[0].v, in[0].v);
    EXPECT_EQ(out[0].id.key, 11u);
    EXPECT_EQ(out[1].v, b2Vec2(1.0f, 0.0f));
    EXPECT_EQ(out[1].id.key, 22u);

    // The line -x <= -1 keeps the far end and replaces the near one.
    ASSERT_EQ(b2ClipSegmentToLine(out, in, b2Vec2(-1.0f, 0.0f), -1.0f), 2);
    // The kept end comes first and the crossing second. The crossing carries id 11, taken from the
    // end it replaced.
    EXPECT_EQ(out[0].v, in[1].v);
    EXPECT_EQ(out[1].v, b2Vec2(1.0f, 0.0f));
    EXPECT_EQ(out[1].id.key, 11u);
}

TEST(b2CollisionTest, OverlapTestCountsSkinsAndRadii) {
    const b2PolygonShape unit = Box(0.5f, 0.5f);
    const b2CircleShape circle = Circle(0.25f);
    b2FluidShape particle;
    particle.m_radius = 0.2f;
    struct Case {
        const char* name;
        const b2Shape& a;
        b2Transform xfA;
        const b2Shape& b;
        b2Transform xfB;
        bool overlap;
    };
    // Each pair of cases brackets a distance a little past the shapes' summed extents: 1.0 for two
    // unit boxes, 0.75 for the circle and 0.7 for the particle. The skin is what settles each
    // pair.
    const Case cases[] = {
        {"skins touching", unit, At(0, 0), unit, At(1.0199f, 0), true},
        {"skins apart", unit, At(0, 0), unit, At(1.021f, 0), false},
        {"circle inside a box", unit, At(0, 0), circle, At(0.1f, 0), true},
        {"circle touching a box's skin", unit, At(0, 0), circle, At(0.759f, 0), true},
        {"circle apart from a box", unit, At(0, 0), circle, At(0.762f, 0), false},
        // A particle overlaps with its real radius, not its 0.05 box.
        {"particle reaching a box", unit, At(0, 0), particle, At(0.7f, 0), true},
        {"particle short of a box", unit, At(0, 0), particle, At(0.72f, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b2TestOverlap(&c.a, &c.b, c.xfA, c.xfB), c.overlap) << c.name;
    }
}

TEST(b2CollisionTest, BoxOverlapCountsTouchingBoxes) {
    // The comparison counts shared edges and shared corners as overlap; a gap of 0.001 on either
    // axis is enough to separate the boxes.
    const b2AABB a{{0.0f, 0.0f}, {1.0f, 1.0f}};
    EXPECT_TRUE(b2TestOverlap(a, b2AABB{{1.0f, 0.0f}, {2.0f, 1.0f}}));
    EXPECT_TRUE(b2TestOverlap(a, b2AABB{{1.0f, 1.0f}, {2.0f, 2.0f}}));
    EXPECT_FALSE(b2TestOverlap(a, b2AABB{{1.001f, 0.0f}, {2.0f, 1.0f}}));
    EXPECT_FALSE(b2TestOverlap(a, b2AABB{{0.0f, -2.0f}, {1.0f, -0.001f}}));
}

}  // namespace
