/*
 * Checks b2PolygonShape's construction from point lists and boxes, its normals and centroid, mass
 * data, skin-widened bounds, point tests, ray casts and cloning, and the reason it dies with on
 * broken input. The helpers build polygons from vertex lists, plain or placed boxes, and a regular
 * hexagon of circumradius 1 around a chosen centre. The death tests match each reason through
 * MistakeRegex.
 */
#include "Box2D/Collision/Shapes/b2PolygonShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Box2D/Common/b2BlockAllocator.h"
#include "framework/libs/libbox2dsph/Box2D/assertion_regex.h"

namespace {

b2PolygonShape Polygon(const std::vector<b2Vec2>& vertices) {
    b2PolygonShape polygon;
    polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
    return polygon;
}

b2PolygonShape Box(float32 hx, float32 hy) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    return box;
}

b2PolygonShape Box(float32 hx, float32 hy, b2Vec2 center, float32 angle) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy, center, angle);
    return box;
}

b2Transform Transform(float32 x, float32 y, float32 angle) {
    b2Transform xf;
    xf.Set(b2Vec2(x, y), angle);
    return xf;
}

// Vertices sit at multiples of 60 degrees, counter-clockwise from angle 0, the winding Set
// accepts.
b2PolygonShape RegularHexagon(b2Vec2 center) {
    std::vector<b2Vec2> vertices;
    for (int32 i = 0; i < 6; ++i) {
        const float32 angle = static_cast<float32>(i) * b2_pi / 3.0f;
        vertices.push_back(center + b2Vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(vertices);
}

TEST(b2PolygonShapeTest, ANewPolygonIsEmptyWithTheSkinRadius) {
    const b2PolygonShape polygon;
    EXPECT_EQ(polygon.GetType(), b2Shape::e_polygon);
    // The 0.01 is the skin that ComputeAABB adds and TestPoint leaves out.
    EXPECT_FLOAT_EQ(polygon.GetRadius(), 0.01f);
    EXPECT_EQ(polygon.m_vertexCount, 0);
}

TEST(b2PolygonShapeTest, SetComputesUnitOutwardNormalsAndCentroid) {
    // Edge i runs from vertex i to i + 1: the base along x faces (0, -1), the hypotenuse (√½, √½)
    // and the left side (-1, 0); the centroid of (0, 0), (3, 0), (0, 3) is their mean, (1, 1).
    const b2PolygonShape triangle = Polygon({{0.0f, 0.0f}, {3.0f, 0.0f}, {0.0f, 3.0f}});
    EXPECT_EQ(triangle.m_vertexCount, 3);
    EXPECT_FLOAT_EQ(triangle.m_normals[0].x, 0.0f);
    EXPECT_FLOAT_EQ(triangle.m_normals[0].y, -1.0f);
    EXPECT_FLOAT_EQ(triangle.m_normals[1].x, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(triangle.m_normals[1].y, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(triangle.m_normals[2].x, -1.0f);
    EXPECT_FLOAT_EQ(triangle.m_normals[2].y, 0.0f);
    EXPECT_FLOAT_EQ(triangle.m_centroid.x, 1.0f);
    EXPECT_FLOAT_EQ(triangle.m_centroid.y, 1.0f);

    // A two-point polygon has no area, yet its centroid is still the midpoint (1, 1).
    const b2PolygonShape segment = Polygon({{0.0f, 0.0f}, {2.0f, 2.0f}});
    EXPECT_FLOAT_EQ(segment.m_centroid.x, 1.0f);
    EXPECT_FLOAT_EQ(segment.m_centroid.y, 1.0f);
    // Both edges share one line, so the normals are opposite.
    EXPECT_FLOAT_EQ(segment.m_normals[0].x, -segment.m_normals[1].x);
    EXPECT_FLOAT_EQ(segment.m_normals[0].y, -segment.m_normals[1].y);

    // Off the origin, the hexagon's centroid comes back to its centre within float error.
    const b2PolygonShape hexagon = RegularHexagon(b2Vec2(2.0f, -1.0f));
    EXPECT_NEAR(hexagon.m_centroid.x, 2.0f, 1e-5f);
    EXPECT_NEAR(hexagon.m_centroid.y, -1.0f, 1e-5f);
}

TEST(b2PolygonShapeTest, RotatedBoxMovesVerticesAndTurnsNormals) {
    // Half-widths 1 and 2 are turned a quarter turn about (3, 4): vertex 0, local (-1, -2), turns
    // to (2, -1) and lands on (5, 3), and the first normal turns from (0, -1) to (1, 0).
    const b2PolygonShape box = Box(1.0f, 2.0f, b2Vec2(3.0f, 4.0f), 0.5f * b2_pi);
    const b2Vec2 vertices[] = {{5.0f, 3.0f}, {5.0f, 5.0f}, {1.0f, 5.0f}, {1.0f, 3.0f}};
    const b2Vec2 normals[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};
    ASSERT_EQ(box.m_vertexCount, 4);
    for (int32 i = 0; i < 4; ++i) {
        EXPECT_NEAR(box.m_vertices[i].x, vertices[i].x, 1e-5f) << i;
        EXPECT_NEAR(box.m_vertices[i].y, vertices[i].y, 1e-5f) << i;
        EXPECT_NEAR(box.m_normals[i].x, normals[i].x, 1e-6f) << i;
        EXPECT_NEAR(box.m_normals[i].y, normals[i].y, 1e-6f) << i;
    }
    EXPECT_EQ(box.m_centroid, b2Vec2(3.0f, 4.0f));
}

TEST(b2PolygonShapeTest, MassDataAboutTheBodyOrigin) {
    struct Case {
        const char* name;
        b2PolygonShape shape;
        float32 density;
        float32 mass;
        b2Vec2 center;
        float32 I;
    };
    // Inertia about the origin = inertia about the centroid + mass * |centroid|^2; a regular
    // hexagon of circumradius 1 has polar moment 5 sqrt(3) / 8 per unit density.
    const float32 hexagonArea = 1.5f * std::sqrt(3.0f);
    const float32 hexagonPolar = 5.0f * std::sqrt(3.0f) / 8.0f;
    const Case cases[] = {
        {"unit box", Box(0.5f, 0.5f), 1.0f, 1.0f, {0.0f, 0.0f}, 1.0f / 6.0f},
        {"moved and turned box",
         Box(1.0f, 2.0f, b2Vec2(3.0f, 4.0f), 0.5f * b2_pi),
         2.0f,
         16.0f,
         {3.0f, 4.0f},
         2.0f * (8.0f * 20.0f / 12.0f + 8.0f * 25.0f)},
        {"right triangle",
         Polygon({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}),
         3.0f,
         1.5f,
         {1.0f / 3.0f, 1.0f / 3.0f},
         3.0f / 6.0f},
        {"hexagon",
         RegularHexagon(b2Vec2(2.0f, -1.0f)),
         1.0f,
         hexagonArea,
         {2.0f, -1.0f},
         hexagonPolar + hexagonArea * 5.0f},
        {"segment", Polygon({{0.0f, 0.0f}, {2.0f, 0.0f}}), 5.0f, 0.0f, {1.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        b2MassData massData;
        c.shape.ComputeMass(&massData, c.density);
        const float32 tolerance = 1e-5f * (1.0f + c.I);
        EXPECT_NEAR(massData.mass, c.mass, 1e-5f) << c.name;
        EXPECT_NEAR(massData.center.x, c.center.x, 1e-5f) << c.name;
        EXPECT_NEAR(massData.center.y, c.center.y, 1e-5f) << c.name;
        EXPECT_NEAR(massData.I, c.I, tolerance) << c.name;
    }
}

TEST(b2PolygonShapeTest, BoundsIncludeTheSkin) {
    struct Case {
        const char* name;
        b2PolygonShape shape;
        b2Transform xf;
        b2Vec2 lower, upper;
    };
    const float32 diagonal = std::sqrt(2.0f) + 0.01f;
    // Bounds are the transformed vertices widened by the 0.01 skin: Box(1, 2) at (5, -3) spans 4
    // to 6 and -5 to -1 before widening; the box of half-width 1 turned 45° reaches √2 from its
    // centre on each axis.
    const Case cases[] = {
        {"identity",
         Box(1.0f, 1.0f),
         Transform(0.0f, 0.0f, 0.0f),
         {-1.01f, -1.01f},
         {1.01f, 1.01f}},
        {"moved", Box(1.0f, 2.0f), Transform(5.0f, -3.0f, 0.0f), {3.99f, -5.01f}, {6.01f, -0.99f}},
        {"turned by 45 degrees",
         Box(1.0f, 1.0f),
         Transform(2.0f, 3.0f, 0.25f * b2_pi),
         {2.0f - diagonal, 3.0f - diagonal},
         {2.0f + diagonal, 3.0f + diagonal}},
    };
    for (const Case& c : cases) {
        b2AABB aabb;
        c.shape.ComputeAABB(&aabb, c.xf);
        EXPECT_NEAR(aabb.lowerBound.x, c.lower.x, 1e-5f) << c.name;
        EXPECT_NEAR(aabb.lowerBound.y, c.lower.y, 1e-5f) << c.name;
        EXPECT_NEAR(aabb.upperBound.x, c.upper.x, 1e-5f) << c.name;
        EXPECT_NEAR(aabb.upperBound.y, c.upper.y, 1e-5f) << c.name;
    }
}

TEST(b2PolygonShapeTest, PointTestIgnoresTheSkin) {
    const b2PolygonShape box = Box(1.0f, 2.0f);
    const b2Transform turned = Transform(5.0f, 0.0f, 0.5f * b2_pi);
    struct Case {
        b2Transform xf;
        b2Vec2 p;
        bool inside;
    };
    // Turned a quarter turn about (5, 0), the half-width 2 lies along x, so (6.5, 0) is 1.5 out
    // and inside, while (5, 1.5) is past the half-width 1 in y.
    const Case cases[] = {
        {b2Transform(), {0.0f, 0.0f}, true},
        {b2Transform(), {1.0f, 0.5f}, true},     // on an edge
        {b2Transform(), {-1.0f, -2.0f}, true},   // on a corner
        {b2Transform(), {1.005f, 0.0f}, false},  // in the skin
        {b2Transform(), {0.0f, 2.1f}, false},
        {turned, {6.5f, 0.0f}, true},  // the long side now runs along x
        {turned, {5.0f, 1.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.TestPoint(c.xf, c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
}

TEST(b2PolygonShapeTest, RayCasts) {
    struct Case {
        const char* name;
        b2PolygonShape shape;
        b2Transform xf;
        b2RayCastInput input;
        bool hit;
        float32 fraction;
        b2Vec2 normal;
    };
    const b2PolygonShape unit = Box(1.0f, 1.0f);
    const b2PolygonShape segment = Polygon({{0.0f, -1.0f}, {0.0f, 1.0f}});
    const b2Transform identity;
    const b2Transform quarterTurn = Transform(0.0f, 0.0f, 0.5f * b2_pi);
    // The ray from -2 to 2 is 4 long and meets x = -1 after 1, for 0.25, so a maximum of 0.2 stops
    // short. Box(1, 2) turned a quarter turn is 1 high, so the ray from y = -3, 6 long, meets y =
    // -1 after 2, for 1/3, with the normal in world axes. The segment is hit halfway from either
    // side, with the normal facing the ray's start, and a maximum of 0.4 ends before 0.5. Turned,
    // the segment lies along x, and a ray up the y axis meets it halfway with normal (0, -1).
    const Case cases[] = {
        {"hits the near face",
         unit,
         identity,
         {{-2.0f, 0.0f}, {2.0f, 0.0f}, 1.0f},
         true,
         0.25f,
         {-1.0f, 0.0f}},
        {"stops short", unit, identity, {{-2.0f, 0.0f}, {2.0f, 0.0f}, 0.2f}, false, 0.0f, {}},
        {"starts inside", unit, identity, {{0.0f, 0.0f}, {2.0f, 0.0f}, 1.0f}, false, 0.0f, {}},
        {"passes beside", unit, identity, {{-2.0f, 1.5f}, {2.0f, 1.5f}, 1.0f}, false, 0.0f, {}},
        {"points away", unit, identity, {{-2.0f, 0.0f}, {-4.0f, 0.0f}, 1.0f}, false, 0.0f, {}},
        {"world normal of a turned box",
         Box(1.0f, 2.0f),
         quarterTurn,
         {{0.0f, -3.0f}, {0.0f, 3.0f}, 1.0f},
         true,
         1.0f / 3.0f,
         {0.0f, -1.0f}},
        {"segment from the left",
         segment,
         identity,
         {{-2.0f, 0.0f}, {2.0f, 0.0f}, 1.0f},
         true,
         0.5f,
         {-1.0f, 0.0f}},
        {"segment from the right",
         segment,
         identity,
         {{2.0f, 0.0f}, {-2.0f, 0.0f}, 1.0f},
         true,
         0.5f,
         {1.0f, 0.0f}},
        {"segment missed past its end",
         segment,
         identity,
         {{-2.0f, 1.5f}, {2.0f, 1.5f}, 1.0f},
         false,
         0.0f,
         {}},
        {"segment beyond the maximum fraction",
         segment,
         identity,
         {{-2.0f, 0.0f}, {2.0f, 0.0f}, 0.4f},
         false,
         0.0f,
         {}},
        {"world normal of a turned segment",
         segment,
         quarterTurn,
         {{0.0f, -2.0f}, {0.0f, 2.0f}, 1.0f},
         true,
         0.5f,
         {0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        b2RayCastOutput output;
        // ASSERT ends the test on a wrong hit flag, before fraction and normal are compared.
        ASSERT_EQ(c.shape.RayCast(&output, c.input, c.xf), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(output.fraction, c.fraction, 1e-6f) << c.name;
            EXPECT_NEAR(output.normal.x, c.normal.x, 1e-6f) << c.name;
            EXPECT_NEAR(output.normal.y, c.normal.y, 1e-6f) << c.name;
        }
    }
}

TEST(b2PolygonShapeTest, CloneIsASeparateBlockWithEveryField) {
    b2BlockAllocator allocator;
    const b2PolygonShape original = Polygon({{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 1.0f}});
    b2Shape* clone = original.Clone(&allocator);
    ASSERT_NE(clone, &original);
    ASSERT_EQ(clone->GetType(), b2Shape::e_polygon);

    const auto* polygon = static_cast<const b2PolygonShape*>(clone);
    EXPECT_EQ(polygon->m_radius, original.m_radius);
    EXPECT_EQ(polygon->m_vertexCount, original.m_vertexCount);
    EXPECT_EQ(polygon->m_centroid, original.m_centroid);
    // Every slot up to b2_maxPolygonVertices is compared, so the whole arrays must match, used or
    // not.
    for (int32 i = 0; i < b2_maxPolygonVertices; ++i) {
        EXPECT_EQ(polygon->m_vertices[i], original.m_vertices[i]);
        EXPECT_EQ(polygon->m_normals[i], original.m_normals[i]);
    }

    // The clone lives in the block allocator, so it is destroyed by hand and its block returned at
    // the polygon's size.
    clone->~b2Shape();
    allocator.Free(clone, sizeof(b2PolygonShape));
}

// Each says why: a count of vertices outside 2 to b2_maxPolygonVertices (a polygon never set has
// none), and neighbours that coincide or are no numbers.
TEST(b2PolygonShapeDeathTest, BrokenPolygonsAreRefusedWithTheReason) {
    constexpr char k_count[] = "a polygon must have 2 to b2_maxPolygonVertices vertices";
    constexpr char k_apart[] =
        "a polygon's vertices must be numbers, each more than b2_epsilon from the next";
    struct Case {
        const char* what;
        std::vector<b2Vec2> vertices;
        const char* mistake;
    };
    // The nine points lie beyond b2_maxPolygonVertices and also coincide, so the count is checked
    // before the spacing. "first and last coincide" shows the spacing check wraps from the last
    // vertex to the first, and points 1e-8 apart fall within b2_epsilon.
    const Case cases[] = {
        {"one point", {{0.0f, 0.0f}}, k_count},
        {"nine points", std::vector<b2Vec2>(9, b2Vec2(0.0f, 0.0f)), k_count},
        {"two coincident points", {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}}, k_apart},
        {"first and last coincide", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}, k_apart},
        {"a NaN point", {{0.0f, 0.0f}, {NAN, 0.0f}, {0.0f, 1.0f}}, k_apart},
        {"points closer than b2_epsilon", {{0.0f, 0.0f}, {1.0e-8f, 0.0f}, {0.0f, 1.0f}}, k_apart},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(Polygon(c.vertices), MistakeRegex(c.mistake)) << c.what;
    }

    // ComputeMass checks the vertex count too, so a default polygon dies there.
    const b2PolygonShape empty;
    b2MassData massData;
    EXPECT_DEATH(empty.ComputeMass(&massData, 1.0f), MistakeRegex(k_count));
}

// A box turned inside out, by hand, and a clockwise polygon stop at the area checks with the
// reason.
TEST(b2PolygonShapeDeathTest, PolygonsWithoutAreaSayWhy) {
    constexpr char k_area[] =
        "a polygon's vertices must run counter-clockwise around an area above b2_epsilon";
    // (0, 0), (0, 1), (1, 0) turn clockwise: the cross product of the first two edges, (0, 1) and
    // (1, -1), is -1.
    EXPECT_DEATH(Polygon({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}}), MistakeRegex(k_area));

    b2PolygonShape insideOut = Box(0.5f, 0.25f);
    // Swapping vertices 1 and 3 reverses the winding without passing through Set, so it is
    // ComputeMass's own area check that stops it.
    std::swap(insideOut.m_vertices[1], insideOut.m_vertices[3]);
    b2MassData massData;
    EXPECT_DEATH(insideOut.ComputeMass(&massData, 1.0f), MistakeRegex(k_area));
}

// A negative half-width turns a box inside out, with its normals inwards; it and a half-width
// that is no number or infinite stop in SetAsBox. A half-width of 0 makes a box without area,
// as a static body may have.
TEST(b2PolygonShapeDeathTest, BoxesOfNegativeOrNonFiniteHalfWidthsAreRefused) {
    const std::pair<float32, float32> halfWidths[] = {
        {-0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f},   {-0.0001f, 1.0f},
        {NAN, 1.0f},   {1.0f, NAN},   {INFINITY, 1.0f}, {1.0f, -INFINITY},
    };
    for (const auto& [hx, hy] : halfWidths) {
        // The plain and the placed SetAsBox give the same reason.
        const std::string mistake = "a box's half-widths must be finite and not negative";
        EXPECT_DEATH(Box(hx, hy), MistakeRegex(mistake)) << hx << " x " << hy;
        EXPECT_DEATH(Box(hx, hy, b2Vec2(1.0f, 2.0f), 0.5f), MistakeRegex(mistake))
            << hx << " x " << hy << ", turned";
    }

    const b2PolygonShape flat = Box(0.0f, 0.5f);
    // A zero half-width puts vertices 0 and 2 on the y axis, at -0.5 and 0.5.
    EXPECT_EQ(flat.m_vertices[0], b2Vec2(0.0f, -0.5f));
    EXPECT_EQ(flat.m_vertices[2], b2Vec2(0.0f, 0.5f));
}

}  // namespace
