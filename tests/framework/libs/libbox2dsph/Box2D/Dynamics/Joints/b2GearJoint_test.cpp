/*
 * Checks that a gear joint couples a motor-driven revolute joint to a second joint, run once with
 * a second wheel hinged to the ground and once with a rack sliding along x. SetUp builds the
 * ground, the wheel with its motor, the driven joint chosen by the test parameter, and last the
 * gear over those two joints, so each test starts with three joints in the world. One test steps
 * the world and traces the coupling; the other two check which joints go, and in what order, when
 * the gear, a geared body or the ground is destroyed.
 */
#include "Box2D/Dynamics/Joints/b2GearJoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Box2D/Dynamics/Joints/b2PrismaticJoint.h"
#include "Box2D/Dynamics/Joints/b2RevoluteJoint.h"
#include "joint_test_support.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateGround;
using physics_test::k_dt;

// The test expects the drive's angle to reach k_motorSpeed * 1.0 after 60 steps, taking those
// steps as one second.
constexpr float32 k_motorSpeed = 2.0f;

// A motor-driven wheel on the ground, geared to a second wheel or to a rack.
class b2GearJointTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ground = CreateGround(world);

        b2Body* wheel = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f);
        b2RevoluteJointDef driveDef;
        driveDef.Initialize(ground, wheel, wheel->GetPosition());
        driveDef.enableMotor = true;
        driveDef.motorSpeed = k_motorSpeed;
        driveDef.maxMotorTorque = 1000.0f;
        drive = static_cast<b2RevoluteJoint*>(world.CreateJoint(&driveDef));

        // True gives the rack, a box that the prismatic joint lets move only along x; false gives
        // a second wheel hinged to the ground at x = 3.
        if (GetParam()) {
            b2Body* rack = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, -1.0f), 2.0f, 0.1f);
            b2PrismaticJointDef rackDef;
            rackDef.Initialize(ground, rack, rack->GetPosition(), b2Vec2(1.0f, 0.0f));
            driven = world.CreateJoint(&rackDef);
        } else {
            b2Body* gear = CreateCircle(world, b2_dynamicBody, b2Vec2(3.0f, 0.0f), 1.0f);
            b2RevoluteJointDef gearDef;
            gearDef.Initialize(ground, gear, gear->GetPosition());
            driven = world.CreateJoint(&gearDef);
        }

        b2GearJointDef def;
        // The gear can only be made from joints that already exist, so it is created last; ratio
        // is a member and is already set when SetUp runs.
        def.Initialize(drive, driven, ratio);
        joint = world.CreateJoint(&def);
    }

    // The driven joint's angle or translation.
    float32 DrivenCoordinate() const {
        if (driven->GetType() == e_prismaticJoint) {
            return static_cast<b2PrismaticJoint*>(driven)->GetJointTranslation();
        }
        return static_cast<b2RevoluteJoint*>(driven)->GetJointAngle();
    }

    const float32 ratio = 2.0f;
    b2World world{b2Vec2(0.0f, 0.0f)};
    b2Body* ground = nullptr;
    b2RevoluteJoint* drive = nullptr;
    b2Joint* driven = nullptr;
    b2Joint* joint = nullptr;
};

TEST_P(b2GearJointTest, GearCouplesTheJointsByItsRatio) {
    float maxError = 0.0f;
    float previous = DrivenCoordinate();
    float drivenSpeed = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.Step(k_dt, 3, 3);
        maxError =
            std::max(maxError, std::abs(drive->GetJointAngle() + ratio * DrivenCoordinate()));
        // A finite difference over one step, so after the loop it holds the driven speed of the
        // final step only, expected to be -2 / 2 = -1.
        drivenSpeed = (DrivenCoordinate() - previous) / k_dt;
        previous = DrivenCoordinate();
    }

    EXPECT_LT(maxError, b2_linearSlop);
    EXPECT_NEAR(drive->GetJointAngle(), k_motorSpeed * 1.0f, 0.05f);
    EXPECT_NEAR(drivenSpeed, -k_motorSpeed / ratio, 0.01f);
    EXPECT_EQ(joint->GetBodyA(), drive->GetBodyB());
    EXPECT_EQ(joint->GetBodyB(), driven->GetBodyB());
}

// The gear goes first; then its joints and their ground may go, and the world steps on.
TEST_P(b2GearJointTest, DestroyedFirstTheGearLetsItsJointsAndTheirGroundGo) {
    world.DestroyJoint(joint);
    world.DestroyJoint(drive);
    world.DestroyBody(ground);

    EXPECT_EQ(world.GetJointCount(), 0);
    world.Step(k_dt, 3, 3);
}

// A body the gear joins takes the gear with its own joint, before it; the ground may go after.
TEST_P(b2GearJointTest, DestroyingABodyTheGearJoinsDestroysTheGearWithIt) {
    // Removing the motor's wheel removes the drive joint and the gear together, leaving the driven
    // joint as the only one.
    world.DestroyBody(drive->GetBodyB());
    EXPECT_EQ(world.GetJointCount(), 1);
    EXPECT_EQ(world.GetJointList(), driven);
    world.Step(k_dt, 3, 3);

    world.DestroyBody(ground);
    EXPECT_EQ(world.GetJointCount(), 0);
    world.Step(k_dt, 3, 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, b2GearJointTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "RackAndPinion" : "TwoWheels");
                         });

}  // namespace
