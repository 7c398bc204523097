#include "Box2D/Dynamics/b2Fixture.h"

#include <gtest/gtest.h>

#include "world_builders.h"

namespace {

using physics_test::CreateBox;
using physics_test::k_dt;

// A floor that becomes a sensor lets the box resting on it fall.
TEST(b2FixtureTest, AFixtureMadeASensorStopsHoldingBodiesAtTheNextStep) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* floor = CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 5.0f, 0.5f);
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), 0.5f, 0.5f);
    for (int i = 0; i < 30; ++i) {
        world.Step(k_dt, 3, 3);
    }
    const float32 resting = box->GetPosition().y;
    EXPECT_NEAR(resting, 1.0f, 0.02f);

    floor->GetFixtureList()->SetSensor(true);
    EXPECT_TRUE(floor->GetFixtureList()->IsSensor());
    for (int i = 0; i < 10; ++i) {
        world.Step(k_dt, 3, 3);
    }
    EXPECT_LT(box->GetPosition().y, resting - 0.1f);
}

}  // namespace
