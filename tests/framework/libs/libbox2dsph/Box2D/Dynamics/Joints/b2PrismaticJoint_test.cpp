/*
 * Exercises the prismatic joint on a dynamic box held to a ground body. One parameterized test
 * slides the box along a 45-degree axis to a limit, either by gravity or by a motor, and tracks
 * how far it strays from the axis and how much it turns. The other tests check that a motor holds
 * its speed, that two limits set almost equal pin the slider at the lower one, and that axes given
 * in the frame of a turned body are accepted by both prismatic and line joints.
 */
#include "Box2D/Dynamics/Joints/b2PrismaticJoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Box2D/Dynamics/Joints/b2LineJoint.h"
#include "joint_test_support.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateGround;
using physics_test::k_dt;
using physics_test::StepGame;

// One case: a name that becomes the test's suffix, whether the motor runs, and the translation the
// slider should come to rest at.
struct SliderCase {
    const char* name;
    bool motor;
    float32 expectedTranslation;
};

class b2PrismaticSliderTest : public testing::TestWithParam<SliderCase> {};

// A box on a slope of 45 degrees: gravity slides it down to the lower limit, or a motor drives
// it up to the upper one. It never leaves the axis nor turns.
TEST_P(b2PrismaticSliderTest, SliderStaysOnItsAxisAndStopsAtItsLimit) {
    const SliderCase& c = GetParam();
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* ground = CreateGround(world);
    b2Body* slider = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.2f, 0.1f);
    // Normalized, this is about (0.707, 0.707); the joint expects a unit axis.
    b2Vec2 axis(1.0f, 1.0f);
    axis.Normalize();
    b2PrismaticJointDef def;
    def.Initialize(ground, slider, b2Vec2(0.0f, 0.0f), axis);
    def.enableLimit = true;
    def.lowerTranslation = -1.0f;
    def.upperTranslation = 0.5f;
    def.enableMotor = c.motor;
    def.motorSpeed = 2.0f;
    def.maxMotorForce = 100.0f;
    auto* joint = static_cast<b2PrismaticJoint*>(world.CreateJoint(&def));

    // b2Cross(1, axis) turns the axis a quarter turn, giving the unit normal to the slide line.
    const b2Vec2 perp = b2Cross(1.0f, axis);
    float maxOffAxis = 0.0f;
    float maxTurn = 0.0f;
    for (int i = 0; i < 90; ++i) {
        world.Step(k_dt, 3, 3);
        // The anchor and the slider both start at the origin, so projecting the position onto the
        // normal gives the distance off the axis.
        maxOffAxis = std::max(maxOffAxis, std::abs(b2Dot(slider->GetPosition(), perp)));
        maxTurn = std::max(maxTurn, std::abs(slider->GetAngle()));
    }

    EXPECT_LT(maxOffAxis, b2_linearSlop);
    EXPECT_LT(maxTurn, b2_angularSlop);
    // Translation is checked two ways: as the joint reports it and as the body's position
    // projected onto the axis.
    EXPECT_NEAR(joint->GetJointTranslation(), c.expectedTranslation, b2_linearSlop);
    EXPECT_NEAR(b2Dot(slider->GetPosition(), axis), c.expectedTranslation, b2_linearSlop);
    EXPECT_LT(slider->GetLinearVelocity().Length(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Limits, b2PrismaticSliderTest,
                         testing::Values(SliderCase{"Gravity", false, -1.0f},
                                         SliderCase{"Motor", true, 0.5f}),
                         [](const testing::TestParamInfo<SliderCase>& info) {
                             // The param name yields test names ending in /Gravity and /Motor.
                             return std::string(info.param.name);
                         });

TEST(b2PrismaticJointTest, MotorMovesTheSliderAtItsSpeed) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* ground = CreateGround(world);
    b2Body* slider = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.2f, 0.1f);
    b2PrismaticJointDef def;
    def.Initialize(ground, slider, b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f));
    def.enableMotor = true;
    def.motorSpeed = -1.5f;
    def.maxMotorForce = 1000.0f;
    auto* joint = static_cast<b2PrismaticJoint*>(world.CreateJoint(&def));

    StepGame(world, 60);

    EXPECT_NEAR(slider->GetLinearVelocity().x, def.motorSpeed, 1e-4f);
    // Sixty steps of k_dt cover one second, so at -1.5 m/s the slider ends near -1.5; the
    // tolerance allows for the spin-up.
    EXPECT_NEAR(joint->GetJointTranslation(), def.motorSpeed * 1.0f, 0.03f);
    EXPECT_NEAR(slider->GetPosition().y, 0.0f, 1e-5f);
}

// Limits closer than twice the linear slop hold the slider at the lower limit, wherever that
// is along the axis.
TEST(b2PrismaticJointTest, EqualLimitsHoldTheSliderAtThem) {
    // Gravity along -x pushes the slider toward its lower limit.
    b2World world(b2Vec2(-10.0f, 0.0f));
    b2Body* ground = CreateGround(world);
    b2Body* slider = CreateBox(world, b2_dynamicBody, b2Vec2(0.5f, 0.0f), 0.2f, 0.1f);
    b2PrismaticJointDef def;
    def.Initialize(ground, slider, b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f));
    // Initialize placed anchor B at the world origin; zeroing it moves that anchor to the box's
    // centre, so translation starts at 0.5, right on the lower limit.
    def.localAnchorB.SetZero();
    def.enableLimit = true;
    def.lowerTranslation = 0.5f;
    def.upperTranslation = 0.505f;
    auto* joint = static_cast<b2PrismaticJoint*>(world.CreateJoint(&def));

    StepGame(world, 60);

    EXPECT_NEAR(joint->GetJointTranslation(), 0.5f, b2_linearSlop);
}

// A unit axis turned into the frame of a turned body A stays a unit vector to within rounding:
// slider and line joints take it.
TEST(b2PrismaticJointTest, UnitAxesTurnedIntoATurnedBodysFrameAreTaken) {
    b2Vec2 diagonal(1.0f, 2.0f);
    diagonal.Normalize();
    // The -1000 rad angle tests rounding when rotating by an angle far from zero.
    for (const float32 angle : {0.3f, 2.0f, -1.0e3f}) {
        for (const b2Vec2& axis : {diagonal, b2Vec2(-0.6f, 0.8f), b2Vec2(0.0f, -1.0f)}) {
            b2World world(b2Vec2(0.0f, -10.0f));
            b2BodyDef turned;
            turned.angle = angle;
            // A body made from a default def is static.
            b2Body* ground = world.CreateBody(&turned);
            b2Body* slider = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 0.0f), 0.2f, 0.1f);
            b2PrismaticJointDef prismatic;
            // Anchoring at the slider's position gives both joints zero translation at the start.
            prismatic.Initialize(ground, slider, slider->GetPosition(), axis);
            world.CreateJoint(&prismatic);
            b2LineJointDef line;
            line.Initialize(ground, slider, slider->GetPosition(), axis);
            world.CreateJoint(&line);

            StepGame(world, 10);

            // Both joints exist, so neither axis was rejected at creation.
            EXPECT_EQ(world.GetJointCount(), 2);
            EXPECT_TRUE(slider->GetPosition().IsValid()) << angle;
        }
    }
}

}  // namespace
