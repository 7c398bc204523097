#include "Box2D/Dynamics/Joints/b2LineJoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "joint_test_support.h"

namespace {

using physics_test::CreateCircle;
using physics_test::CreateGround;
using physics_test::k_dt;

// A spinning wheel on a suspension tilted 30 degrees from the vertical: it drops along the
// line to the lower limit while spinning freely.
TEST(b2LineJointTest, WheelMovesAlongItsLineToTheLimitAndTurnsFreely) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* ground = CreateGround(world);
    b2Body* wheel = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.3f);
    wheel->SetAngularVelocity(5.0f);
    const b2Vec2 axis(-0.5f, std::sqrt(3.0f) * 0.5f);
    b2LineJointDef def;
    def.Initialize(ground, wheel, wheel->GetPosition(), axis);
    def.enableLimit = true;
    def.lowerTranslation = -0.5f;
    def.upperTranslation = 0.5f;
    b2Joint* joint = world.CreateJoint(&def);

    const b2Vec2 perp = b2Cross(1.0f, axis);
    float maxOffLine = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.Step(k_dt, 3, 3);
        maxOffLine = std::max(maxOffLine, std::abs(b2Dot(wheel->GetPosition(), perp)));
    }

    EXPECT_LT(maxOffLine, b2_linearSlop);
    EXPECT_NEAR(b2Dot(wheel->GetPosition(), axis), def.lowerTranslation, b2_linearSlop);
    EXPECT_LT(wheel->GetLinearVelocity().Length(), 0.01f);
    // Held at its centre, the wheel's spin is untouched.
    EXPECT_NEAR(wheel->GetAngularVelocity(), 5.0f, 1e-4f);
    EXPECT_NEAR(wheel->GetAngle(), 5.0f * 60.0f * k_dt, 1e-3f);

    // The line carries the wheel's weight, across the line and through the limit.
    const float32 weight = wheel->GetMass() * 10.0f;
    const b2Vec2 force = joint->GetReactionForce(1.0f / k_dt);
    EXPECT_NEAR(force.x, 0.0f, 0.01f * weight);
    EXPECT_NEAR(force.y, weight, 0.01f * weight);
    for (const float32 inv_dt : {0.0f, 60.0f, 1e6f}) {
        EXPECT_EQ(joint->GetReactionTorque(inv_dt), 0.0f);
    }
}

TEST(b2LineJointTest, MotorDrivesAlongTheLineWithinItsForce) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* ground = CreateGround(world);
    b2Body* wheel = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.3f);
    b2LineJointDef def;
    def.Initialize(ground, wheel, wheel->GetPosition(), b2Vec2(0.0f, 1.0f));
    def.enableMotor = true;
    def.motorSpeed = 1.0f;
    // Half the weight: the motor cannot lift the wheel, only slow its fall.
    def.maxMotorForce = 0.5f * wheel->GetMass() * 10.0f;
    world.CreateJoint(&def);

    physics_test::StepGame(world, 30);

    EXPECT_NEAR(wheel->GetLinearVelocity().y, -5.0f * 30.0f * k_dt, 1e-3f);
    EXPECT_NEAR(wheel->GetPosition().x, 0.0f, 1e-6f);
}

}  // namespace
