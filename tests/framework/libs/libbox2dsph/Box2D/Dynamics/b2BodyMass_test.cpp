#include "Box2D/Dynamics/b2BodyMass.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"

namespace {

struct Part {
    std::shared_ptr<b2Shape> shape;
    float32 density;
};

Part circle(float32 x, float32 y, float32 radius, float32 density) {
    auto shape = std::make_shared<b2CircleShape>();
    shape->m_p.Set(x, y);
    shape->m_radius = radius;
    return {shape, density};
}

Part box(float32 x, float32 y, float32 halfWidth, float32 halfHeight, float32 angle,
         float32 density) {
    auto shape = std::make_shared<b2PolygonShape>();
    shape->SetAsBox(halfWidth, halfHeight, b2Vec2(x, y), angle);
    return {shape, density};
}

Part triangle(b2Vec2 a, b2Vec2 b, b2Vec2 c, float32 density) {
    auto shape = std::make_shared<b2PolygonShape>();
    const b2Vec2 points[] = {a, b, c};
    shape->Set(points, 3);
    return {shape, density};
}

// The fixtures' mass data as the body lists them, newest first.
std::vector<b2MassData> fixtureMass(const b2Body& body) {
    std::vector<b2MassData> masses;
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        masses.emplace_back();
        f->GetShape()->ComputeMass(&masses.back(), f->GetDensity());
    }
    return masses;
}

bool sameBits(const b2BodyMass& a, const b2BodyMass& b) {
    return a.data.mass == b.data.mass && a.data.center == b.data.center && a.data.I == b.data.I;
}

// A body's mass reset and the shared sum give the same bits for bodies of three shapes and
// more, of different densities and far apart; added up in another order, the same fixtures give
// other bits for some of them, so the order is what is compared.
TEST(b2BodyMassTest, TheMassResetIsTheSharedSum) {
    const std::vector<Part> bodies[] = {
        {circle(0.3f, -0.7f, 0.25f, 787.0f), box(-1.1f, 0.4f, 0.2f, 0.6f, 0.3f, 0.9f),
         circle(2.7f, 1.9f, 0.05f, 1000.0f)},
        {box(6.25f, 6.25f, 0.1f, 0.1f, 0.0f, 787.0f), circle(-3.1f, 0.2f, 0.4f, 2.5f),
         triangle(b2Vec2(0.1f, 0.1f), b2Vec2(1.3f, 0.2f), b2Vec2(0.4f, 1.7f), 33.3f),
         circle(0.0f, -5.5f, 0.013f, 7.0e4f)},
        {circle(1.0f, 1.0f, 0.1f, 0.9f), circle(-1.0f, 1.0f, 0.2f, 0.9f),
         circle(1.0f, -1.0f, 0.3f, 0.9f), circle(-1.0f, -1.0f, 0.4f, 0.9f),
         box(0.0f, 0.0f, 1.0f, 0.05f, 1.0f, 0.9f)},
        {triangle(b2Vec2(-4.0f, 3.0f), b2Vec2(-3.9f, 3.0f), b2Vec2(-3.95f, 3.2f), 123.0f),
         box(0.5f, -0.25f, 0.75f, 0.125f, -0.6f, 0.01f), circle(5.0f, 5.0f, 1.5f, 0.002f)},
    };
    bool orderTold = false;
    for (const std::vector<Part>& parts : bodies) {
        SCOPED_TRACE(testing::Message() << "body " << (&parts - bodies));
        b2World world(b2Vec2(0.0f, -9.81f));
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&definition);
        for (const Part& part : parts) {
            body->CreateFixture(part.shape.get(), part.density);
        }
        const std::vector<b2MassData> masses = fixtureMass(*body);
        const b2BodyMass shared = b2ComputeBodyMass(masses.data(), int32(masses.size()));
        EXPECT_TRUE(shared.hasInertia);
        EXPECT_EQ(shared.data.mass, body->GetMass());
        EXPECT_EQ(shared.data.center, body->GetLocalCenter());
        EXPECT_EQ(shared.data.I, body->GetInertia());

        const std::vector<b2MassData> reversed(masses.rbegin(), masses.rend());
        orderTold = orderTold ||
                    !sameBits(b2ComputeBodyMass(reversed.data(), int32(reversed.size())), shared);
    }
    EXPECT_TRUE(orderTold);
}

// Without mass a body weighs 1 at its origin; without inertia about the origin it does not turn.
// Inertia that the move to the centre of mass cancels is kept as it comes out, for the caller
// to refuse.
TEST(b2BodyMassTest, MasslessAndCancelledInertia) {
    const b2BodyMass none = b2ComputeBodyMass(nullptr, 0);
    EXPECT_EQ(none.data.mass, 1.0f);
    EXPECT_EQ(none.data.center, b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(none.data.I, 0.0f);
    EXPECT_FALSE(none.hasInertia);

    b2MassData far;
    b2CircleShape dot;
    dot.m_p.Set(0.0f, -50.0f);
    dot.m_radius = 1.0f / 320.0f;
    dot.ComputeMass(&far, 787.0f);
    const b2BodyMass cancelled = b2ComputeBodyMass(&far, 1);
    EXPECT_TRUE(cancelled.hasInertia);
    EXPECT_LE(cancelled.data.I, 0.0f);
}

}  // namespace
