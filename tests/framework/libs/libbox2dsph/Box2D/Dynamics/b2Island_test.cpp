/*
 * Drives small b2World scenes for many steps and checks what the island solver produces. The
 * checks cover resting heights, standing stacks, friction and restitution mixing, continuous
 * collision against a thin wall, the order of contact listener calls, damping, the per-step
 * movement limit, force clearing, and particles falling like bodies of equal mass. StepFor turns a
 * duration into a whole number of fixed steps, so scenes are written in seconds. Two parameterised
 * suites feed tables of friction and bounce values through one shared scene each.
 */
#include "Box2D/Dynamics/b2Island.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "world_builders.h"

namespace {

using physics_test::BoxSettings;
using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateParticle;
using physics_test::k_dt;

// Rounds seconds / k_dt to the nearest step count instead of truncating, so a quotient that float
// error leaves just below an integer still runs every step.
void StepFor(b2World& world, float32 seconds) {
    const int steps = static_cast<int>(std::lround(seconds / k_dt));
    for (int i = 0; i < steps; ++i) {
        world.Step(k_dt, 3, 3);
    }
}

TEST(b2IslandTest, BoxComesToRestOnTheGround) {
    b2World world(b2Vec2(0.0f, -9.81f));
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 2.0f), 0.5f, 0.5f);

    StepFor(world, 3.0f);

    // The two skins of 0.01 keep the faces apart, less the linear slop the solver allows.
    EXPECT_NEAR(box->GetPosition().y, 0.5f + 0.02f - 0.005f, 0.002f);
    EXPECT_NEAR(box->GetPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(box->GetAngle(), 0.0f, 1e-4f);
    EXPECT_LT(box->GetLinearVelocity().Length(), 0.01f);
}

TEST(b2IslandTest, StackOfFiveBoxesStaysStandingForTenSeconds) {
    b2World world(b2Vec2(0.0f, -9.81f));
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    std::vector<b2Body*> boxes;
    for (int i = 0; i < 5; ++i) {
        // Boxes start 1.02 apart, the width of two skins; once settled they sit 1.015 apart, the
        // same 0.015 per contact that puts the bottom box at 0.515.
        boxes.push_back(
            CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.5f + 1.02f * i), 0.5f, 0.5f));
    }

    StepFor(world, 10.0f);

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(boxes[i]->GetPosition().x, 0.0f, 0.01f);
        EXPECT_NEAR(boxes[i]->GetPosition().y, 0.515f + 1.015f * i, 0.02f);
        EXPECT_NEAR(boxes[i]->GetAngle(), 0.0f, 0.01f);
    }
}

TEST(b2IslandTest, BoxPressedFlatIntoTheGroundIsPushedOutWithoutTurning) {
    b2World world(b2Vec2(0.0f, 0.0f));
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    // Both corners 0.02 into the skins: two equally deep points.
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.25f), 0.25f, 0.25f);

    // A single step with no gravity isolates the push-out: with both corners equally deep, the
    // correction must lift the box with no rotation or sideways shift, which the exact comparisons
    // require.
    world.Step(k_dt, 3, 3);

    EXPECT_GT(box->GetPosition().y, 0.25f);
    EXPECT_EQ(box->GetAngle(), 0.0f);
    EXPECT_EQ(box->GetPosition().x, 0.0f);
}

// Ten boxes of 0.5 m stacked from the ground up with the skins touching, as a level builds them.
// Correcting the points of a contact one after the other leaned such a stack a little more each
// step until it fell after about 8 s.
TEST(b2IslandTest, StackOfTenHalfMetreBoxesStaysLevelForAMinute) {
    b2World world(b2Vec2(0.0f, -10.0f));
    world.SetAutoClearForces(true);
    // The ground's top is at y 0, and each box of half size 0.25 starts with its faces touching
    // the next, so every pair of skins starts out overlapping.
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -1.0f), 40.0f, 1.0f);
    BoxSettings settings;
    settings.friction = 0.6f;
    std::vector<b2Body*> boxes;
    for (int i = 0; i < 10; ++i) {
        boxes.push_back(CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.25f + 0.5f * i), 0.25f,
                                  0.25f, settings));
    }

    float32 settledTop = 0.0f;
    for (int second = 1; second <= 60; ++second) {
        StepFor(world, 1.0f);
        if (second == 5) {
            settledTop = boxes.back()->GetPosition().y;
        }
    }

    // After a minute every box must be still, centred and level; the top is expected at 4.75 + 10
    // * 0.015 = 4.9, one 0.015 gap per contact, and no lower than its height at five seconds.
    for (const b2Body* box : boxes) {
        EXPECT_NEAR(box->GetPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(box->GetAngle(), 0.0f, 1e-3f);
        EXPECT_LT(box->GetLinearVelocity().Length(), 1e-3f);
    }
    // Rising only while the skins that were built overlapping are pushed apart.
    EXPECT_NEAR(boxes.back()->GetPosition().y, 4.75f + 10 * 0.015f, 0.01f);
    EXPECT_GE(boxes.back()->GetPosition().y, settledTop);
}

// One row of the friction table: the two fixtures' frictions and the value b2MixFriction must
// return for them.
struct FrictionCase {
    float32 frictionA;
    float32 frictionB;
    float32 mixed;
};

class b2FrictionMixTest : public testing::TestWithParam<FrictionCase> {};

TEST_P(b2FrictionMixTest, SlidingBoxSlowsByTheMixedFriction) {
    const FrictionCase& c = GetParam();
    // Each table value is the square root of the product, e.g. sqrt(0.2 * 0.8) = 0.4, so a zero on
    // either side gives zero.
    EXPECT_FLOAT_EQ(b2MixFriction(c.frictionA, c.frictionB), c.mixed);

    b2World world(b2Vec2(0.0f, -10.0f));
    BoxSettings ground;
    ground.friction = c.frictionA;
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.5f), 50.0f, 0.5f, ground);
    BoxSettings slider;
    slider.friction = c.frictionB;
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.515f), 0.5f, 0.5f, slider);
    StepFor(world, 0.25f);  // settle
    box->SetLinearVelocity(b2Vec2(5.0f, 0.0f));

    StepFor(world, 0.5f);

    // Sliding friction slows the box by mixed * g, so after 0.5 s at g = 10 the speed drops from 5
    // by mixed * 5; for mixed 0.4 that is 5 - 2 = 3.
    EXPECT_NEAR(box->GetLinearVelocity().x, 5.0f - c.mixed * 10.0f * 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, b2FrictionMixTest,
                         testing::Values(FrictionCase{0.2f, 0.8f, 0.4f},
                                         FrictionCase{0.5f, 0.5f, 0.5f},
                                         FrictionCase{0.0f, 0.9f, 0.0f}));

struct BounceCase {
    float32 restitutionA;
    float32 restitutionB;
    float32 approachSpeed;
    float32 reboundSpeed;
};

class b2RestitutionTest : public testing::TestWithParam<BounceCase> {};

TEST_P(b2RestitutionTest, BallReboundsWithTheLargerRestitutionAboveOneMetrePerSecond) {
    const BounceCase& c = GetParam();
    b2World world(b2Vec2(0.0f, 0.0f));
    BoxSettings wall;
    wall.restitution = c.restitutionA;
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f, wall);
    b2Body* ball = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.3f), 0.25f);
    ball->GetFixtureList()->SetRestitution(c.restitutionB);
    ball->SetLinearVelocity(b2Vec2(0.0f, -c.approachSpeed));

    StepFor(world, 0.5f);

    // The expected rebound is the larger restitution times the approach, e.g. max(0.05, 0.15) * 4
    // = 0.6; the tolerance grows with the approach, 0.041 at 4 m/s.
    EXPECT_NEAR(ball->GetLinearVelocity().y, c.reboundSpeed, 0.01f * c.approachSpeed + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, b2RestitutionTest,
                         testing::Values(BounceCase{0.05f, 0.15f, 4.0f, 0.6f},
                                         BounceCase{0.5f, 0.0f, 4.0f, 2.0f},
                                         BounceCase{1.0f, 1.0f, 3.0f, 3.0f},
                                         // Slow approaches do not bounce.
                                         BounceCase{1.0f, 1.0f, 0.9f, 0.0f}));

TEST(b2IslandTest, FastSmallBodyDoesNotTunnelThroughAThinWall) {
    b2World world(b2Vec2(0.0f, 0.0f));
    // The wall is 0.1 wide and 4 tall at x 0; each body starts 1 m to its left and moves right.
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 0.05f, 2.0f);
    const std::vector<std::function<b2Body*()>> makers = {
        [&] { return CreateCircle(world, b2_dynamicBody, b2Vec2(-1.0f, 0.3f), 0.02f); },
        [&] { return CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f, 0.3f), 0.01f, 0.01f); },
        [&] { return CreateParticle(world, b2Vec2(-1.0f, 0.3f)); },
    };
    // Every kind of body is fired at every speed from the same start, and each one is destroyed
    // afterwards so the next meets only the wall.
    for (std::size_t kind = 0; kind < makers.size(); ++kind) {
        for (float32 speed : {1.0f, 30.0f, 100.0f, 300.0f}) {
            SCOPED_TRACE(testing::Message() << "body " << kind << ", speed " << speed);
            b2Body* bullet = makers[kind]();
            bullet->SetLinearVelocity(b2Vec2(speed, 0.0f));
            StepFor(world, 0.5f);
            EXPECT_LT(bullet->GetPosition().x, 0.0f);
            world.DestroyBody(bullet);
        }
    }
}

TEST(b2IslandTest, ListenerSeesBeginPreSolvePostSolveThenEnd) {
    b2World world(b2Vec2(0.0f, 0.0f));
    physics_test::RecordingListener listener;
    world.SetContactListener(&listener);
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    b2Body* ball = CreateCircle(world, b2_dynamicBody, b2Vec2(-0.9f, 0.0f), 0.25f);
    // Passes the box's corner closely, touching for a few steps.
    ball->SetLinearVelocity(b2Vec2(3.0f, 0.0f));
    ball->GetFixtureList()->SetRestitution(1.0f);

    StepFor(world, 1.0f);

    // At least one contact must begin, be solved and end; Begin and End each arrive exactly once,
    // and every PreSolve is matched by a PostSolve.
    ASSERT_GE(listener.calls.size(), 4u);
    EXPECT_EQ(listener.calls[0].kind, "Begin");
    EXPECT_EQ(listener.calls[1].kind, "PreSolve");
    EXPECT_EQ(listener.calls[2].kind, "PostSolve");
    EXPECT_EQ(listener.calls.back().kind, "End");
    EXPECT_EQ(listener.Count("Begin"), 1);
    EXPECT_EQ(listener.Count("End"), 1);
    EXPECT_EQ(listener.Count("PreSolve"), listener.Count("PostSolve"));
}

TEST(b2IslandTest, DampingOfOneStepOrMoreStopsTheBody) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.linearDamping = 60.0f;
    def.linearVelocity.Set(3.0f, 4.0f);
    b2Body* body = world.CreateBody(&def);
    world.Step(k_dt, 3, 3);
    // A damping of 60 brings the speed to zero within one step, and because the position stays at
    // the origin the velocity is damped before it moves the body.
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(body->GetPosition(), b2Vec2(0.0f, 0.0f));
}

TEST(b2IslandTest, OneStepMovesAtMostTwoMetres) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.linearVelocity.Set(300.0f, 0.0f);
    b2Body* body = world.CreateBody(&def);
    world.Step(k_dt, 3, 3);
    // The body starts at 300 m/s but ends exactly 2 m away after one step, and its stored velocity
    // is cut to 120 m/s, the speed that covers those 2 m in one step.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 120.0f);
}

TEST(b2IslandTest, ForcesPersistUnlessTheWorldClearsThem) {
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear);
        b2World world(b2Vec2(0.0f, 0.0f));
        world.SetAutoClearForces(clear);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Each step with force 6 on mass 1 adds 0.1 to the speed: when cleared only the first step
        // sees it (0.1); when kept both steps do (0.2), and the force still reads 6.
        b2Body* body = world.CreateBody(&def);  // mass 1
        body->ApplyForce(b2Vec2(6.0f, 0.0f), body->GetWorldCenter());
        world.Step(k_dt, 3, 3);
        world.Step(k_dt, 3, 3);
        EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, clear ? 0.1f : 0.2f);
        EXPECT_EQ(body->GetForce().x, clear ? 0.0f : 6.0f);
    }
}

TEST(b2IslandTest, ParticleFallsLikeADynamicBodyOfTheSameMass) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    // A radius of 0.01 at density 1000 is asserted to match the particle's mass, so both must fall
    // identically; the comparisons are exact.
    b2Body* ball = CreateCircle(world, b2_dynamicBody, b2Vec2(1.0f, 0.0f), 0.01f, 1000.0f);
    ASSERT_EQ(ball->GetMass(), particle->GetMass());

    StepFor(world, 1.0f);

    EXPECT_EQ(particle->GetPosition().y, ball->GetPosition().y);
    EXPECT_EQ(particle->GetLinearVelocity(), ball->GetLinearVelocity());
}

}  // namespace
