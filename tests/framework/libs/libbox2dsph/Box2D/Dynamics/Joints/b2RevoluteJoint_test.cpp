#include "Box2D/Dynamics/Joints/b2RevoluteJoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../../assertion_regex.h"
#include "joint_test_support.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateGround;
using physics_test::GameStep;
using physics_test::k_dt;
using physics_test::StepGame;

// Times at which x(t) falls through 0, interpolated between steps.
std::vector<float> DownwardCrossings(const std::vector<float>& x) {
    std::vector<float> times;
    for (size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] > 0.0f && x[i] <= 0.0f) {
            const float fraction = x[i - 1] / (x[i - 1] - x[i]);
            times.push_back((static_cast<float>(i - 1) + fraction) * k_dt);
        }
    }
    return times;
}

TEST(b2RevoluteJointTest, PendulumKeepsItsLengthAndSwingsWithItsPeriod) {
    constexpr float32 length = 1.0f;
    constexpr float32 radius = 0.1f;
    constexpr float32 g = 10.0f;
    constexpr float32 amplitude = 0.2f;
    b2World world(b2Vec2(0.0f, -g));
    const b2Vec2 pivot(0.0f, 5.0f);
    b2Body* ground = CreateGround(world, pivot);
    b2Body* bob =
        CreateCircle(world, b2_dynamicBody,
                     pivot + length * b2Vec2(std::sin(amplitude), -std::cos(amplitude)), radius);
    b2RevoluteJointDef def;
    def.Initialize(ground, bob, pivot);
    world.CreateJoint(&def);

    std::vector<float> x;
    float maxStretch = 0.0f;
    for (int i = 0; i < 160; ++i) {
        world.Step(k_dt, 3, 3);
        x.push_back(bob->GetPosition().x - pivot.x);
        maxStretch = std::max(maxStretch, std::abs(b2Distance(bob->GetPosition(), pivot) - length));
    }

    EXPECT_LT(maxStretch, b2_linearSlop);
    // A disc on a massless rod: I = m (L^2 + r^2 / 2) about the pivot, with the first
    // correction for the amplitude.
    const float expected = 2.0f * b2_pi *
                           std::sqrt((length * length + 0.5f * radius * radius) / (g * length)) *
                           (1.0f + amplitude * amplitude / 16.0f);
    const std::vector<float> crossings = DownwardCrossings(x);
    ASSERT_GE(crossings.size(), 2u);
    EXPECT_NEAR(crossings[1] - crossings[0], expected, 0.01f * expected);
}

TEST(b2RevoluteJointTest, MotorReachesItsSpeedWithinItsTorque) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* ground = CreateGround(world);
    b2Body* wheel = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f);
    b2RevoluteJointDef def;
    def.Initialize(ground, wheel, b2Vec2(0.0f, 0.0f));
    def.enableMotor = true;
    def.motorSpeed = 10.0f;
    def.maxMotorTorque = 0.5f;
    world.CreateJoint(&def);

    const float acceleration = def.maxMotorTorque / wheel->GetInertia();
    StepGame(world, 60);
    EXPECT_NEAR(wheel->GetAngularVelocity(), acceleration * 1.0f, 0.01f * acceleration);
    StepGame(world, 120);
    EXPECT_NEAR(wheel->GetAngularVelocity(), def.motorSpeed, 1e-4f);
    EXPECT_NEAR(wheel->GetPosition().x, 0.0f, 1e-6f);
    EXPECT_NEAR(wheel->GetPosition().y, 0.0f, 1e-6f);
}

TEST(b2RevoluteJointTest, ArmFallsOntoItsLowerLimitRestsThereAndLeavesItFreely) {
    constexpr float32 g = 10.0f;
    b2World world(b2Vec2(0.0f, -g));
    b2Body* ground = CreateGround(world);
    // An arm of length 1 hinged at its left end, starting 0.5 rad above its lower limit.
    b2Body* arm = CreateBox(world, b2_dynamicBody, b2Vec2(0.5f, 0.0f), 0.5f, 0.05f);
    b2RevoluteJointDef def;
    def.Initialize(ground, arm, b2Vec2(0.0f, 0.0f));
    def.enableLimit = true;
    def.lowerAngle = -0.5f;
    def.upperAngle = 0.5f;
    auto* joint = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));

    float lowest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        world.Step(k_dt, 3, 3);
        lowest = std::min(lowest, joint->GetJointAngle());
    }

    // The limit lets the arm sink into it by at most the angular slop, and keeps it there.
    EXPECT_GT(lowest, def.lowerAngle - 2.0f * b2_angularSlop);
    EXPECT_LE(joint->GetJointAngle(), def.lowerAngle);
    EXPECT_GE(joint->GetJointAngle(), def.lowerAngle - b2_angularSlop - 1e-4f);
    EXPECT_LT(std::abs(arm->GetAngularVelocity()), 0.01f);
    EXPECT_LT(b2Distance(joint->GetAnchorA(), joint->GetAnchorB()), b2_linearSlop);

    // At rest the hinge carries the arm's weight and the limit its moment about the hinge.
    const float weight = arm->GetMass() * g;
    const float lever = std::cos(joint->GetJointAngle()) * 0.5f;
    const b2Vec2 force = joint->GetReactionForce(1.0f / k_dt);
    EXPECT_NEAR(force.x, 0.0f, 0.02f * weight);
    EXPECT_NEAR(force.y, weight, 0.02f * weight);
    EXPECT_NEAR(joint->GetReactionTorque(1.0f / k_dt), weight * lever, 0.02f * weight * lever);

    // The limit only pushes: thrown upwards about the hinge, the arm leaves it freely.
    const float32 throwSpeed = 6.0f;
    arm->SetAngularVelocity(throwSpeed);
    arm->SetLinearVelocity(b2Cross(throwSpeed, arm->GetWorldCenter() - joint->GetAnchorA()));
    StepGame(world, 6);
    EXPECT_GT(joint->GetJointAngle(), def.lowerAngle + 0.2f);
    EXPECT_EQ(joint->GetReactionTorque(1.0f / k_dt), 0.0f);
}

struct LimitCase {
    float32 lowerAngle;
    float32 upperAngle;
    bool equal;
};

class b2RevoluteLimitStateTest : public testing::TestWithParam<LimitCase> {};

// A wheel hinged at its centre, turned 0.03 rad inside limits 0.05 or 0.07 rad apart, with a
// strong motor: limits held equal pull the wheel back to the lower one and stop the motor.
TEST_P(b2RevoluteLimitStateTest, LimitsCloserThanTwiceTheAngularSlopAreEqual) {
    const LimitCase& c = GetParam();
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* ground = CreateGround(world);
    b2Body* wheel = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f);
    b2RevoluteJointDef def;
    def.Initialize(ground, wheel, b2Vec2(0.0f, 0.0f));
    def.enableLimit = true;
    def.lowerAngle = c.lowerAngle;
    def.upperAngle = c.upperAngle;
    def.enableMotor = true;
    def.motorSpeed = 1.0f;
    def.maxMotorTorque = 1000.0f;
    b2Joint* joint = world.CreateJoint(&def);
    wheel->SetTransform(b2Vec2(0.0f, 0.0f), 0.03f);

    const b2TimeStep step = GameStep();
    b2JointInspector::InitVelocityConstraints(joint, step);
    b2JointInspector::SolveVelocityConstraints(joint, step);
    EXPECT_FLOAT_EQ(wheel->GetAngularVelocity(), c.equal ? 0.0f : def.motorSpeed);

    b2JointInspector::SolvePositionConstraints(joint);
    EXPECT_NEAR(wheel->GetAngle(), c.equal ? c.lowerAngle : 0.03f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Limits, b2RevoluteLimitStateTest,
                         testing::Values(LimitCase{0.0f, 0.05f, true},
                                         LimitCase{0.0f, 0.07f, false}));

// With no rotational inertia on either side a motor or limit has nothing to turn: the point
// still holds, nothing spins up and nothing becomes a NaN.
TEST(b2RevoluteJointTest, MotorAndLimitRestWhenNeitherBodyCanTurn) {
    const std::function<b2Body*(b2World&)> pinned[] = {
        [](b2World& world) {
            b2BodyDef bodyDef;
            bodyDef.type = b2_dynamicBody;
            bodyDef.fixedRotation = true;
            b2Body* slider = world.CreateBody(&bodyDef);
            b2PolygonShape box;
            box.SetAsBox(0.1f, 0.1f);
            slider->CreateFixture(&box, 1.0f);
            return slider;
        },
        [](b2World& world) { return physics_test::CreateParticle(world, b2Vec2(0.0f, 0.0f)); },
    };
    for (const auto& make : pinned) {
        b2World world(b2Vec2(0.0f, -10.0f));
        b2Body* ground = CreateGround(world);
        b2Body* body = make(world);
        b2RevoluteJointDef def;
        def.Initialize(ground, body, b2Vec2(0.0f, 0.0f));
        def.enableLimit = true;
        def.lowerAngle = -0.1f;
        def.upperAngle = 0.1f;
        def.enableMotor = true;
        def.motorSpeed = 5.0f;
        def.maxMotorTorque = 1000.0f;
        world.CreateJoint(&def);

        StepGame(world, 60);
        EXPECT_TRUE(body->GetPosition().IsValid());
        EXPECT_NEAR(body->GetPosition().x, 0.0f, 0.01f);
        EXPECT_NEAR(body->GetPosition().y, 0.0f, 0.01f);
        EXPECT_NEAR(body->GetAngularVelocity(), 0.0f, 1e-3f) << "the motor turns nothing";
    }
}

// A body made kinematic after the joint was made, its anchor far from the ground's, moves as
// kinematic bodies do: the joint has no body it can move.
TEST(b2RevoluteJointTest, ABodyMadeKinematicLaterMovesOnItsOwn) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* ground = CreateGround(world);
    b2Body* platform = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 0.0f), 0.5f, 0.1f);
    b2RevoluteJointDef def;
    def.bodyA = ground;
    def.bodyB = platform;
    world.CreateJoint(&def);
    platform->SetType(b2_kinematicBody);
    platform->SetLinearVelocity(b2Vec2(0.0f, 1.0f));

    StepGame(world, 60);

    EXPECT_NEAR(platform->GetPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(platform->GetPosition().y, 1.0f, 1e-4f);
}

// A box hung with its anchor half a metre from the ground's is pulled onto it and swings as it
// would at any mass; past the masses whose joint equations floats can hold (about 1e19 kg) the
// point is held by the position solve alone. Nothing stops or turns to NaN.
TEST(b2RevoluteJointTest, HeavyBodiesHangAsLightOnesDo) {
    const auto hang = [](float32 density) {
        b2World world(b2Vec2(0.0f, -10.0f));
        b2Body* ground = CreateGround(world);
        b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 5.0f), 0.5f, 0.5f,
                                physics_test::WithDensity(density));
        b2RevoluteJointDef def;
        def.bodyA = ground;
        def.bodyB = box;
        def.localAnchorA = b2Vec2(0.0f, 5.0f);
        def.localAnchorB = b2Vec2(-0.5f, 0.0f);
        auto* joint = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
        StepGame(world, 120);
        EXPECT_TRUE(box->GetPosition().IsValid()) << density;
        EXPECT_TRUE(std::isfinite(box->GetAngle())) << density;
        EXPECT_LT(b2Distance(joint->GetAnchorA(), joint->GetAnchorB()), 0.1f) << density;
        return box->GetPosition();
    };
    const b2Vec2 light = hang(1.0f);
    for (const float32 density : {8.5e6f, 1.0e12f}) {
        const b2Vec2 heavy = hang(density);
        EXPECT_NEAR(heavy.x, light.x, 1e-4f) << density;
        EXPECT_NEAR(heavy.y, light.y, 1e-4f) << density;
    }
    for (const float32 density : {1.0e20f, 1.0e30f}) {
        hang(density);
    }
}

TEST(b2RevoluteJointDeathTest, BodiesThatForcesDoNotMoveAreRefusedAtCreation) {
    for (const b2BodyType type : {b2_staticBody, b2_kinematicBody}) {
        b2World world(b2Vec2(0.0f, 0.0f));
        b2RevoluteJointDef def;
        def.bodyA = CreateGround(world);
        def.bodyB = CreateBox(world, type, b2Vec2(1.0f, 0.0f), 0.5f, 0.1f);
        EXPECT_DEATH(world.CreateJoint(&def),
                     MistakeRegex("a revolute joint needs a body that forces move"))
            << type;
    }
}

}  // namespace
