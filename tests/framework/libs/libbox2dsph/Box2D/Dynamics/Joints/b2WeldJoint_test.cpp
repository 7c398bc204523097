/*
 * Checks the weld joint in two scenes stepped at the game's step. A beam welded to a static wall
 * must hold still while the joint reports the beam's weight and moment. Two boards welded together
 * and hinged to the ground must swing without the weld opening or twisting.
 */
#include "Box2D/Dynamics/Joints/b2WeldJoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Box2D/Dynamics/Joints/b2RevoluteJoint.h"
#include "joint_test_support.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateGround;
using physics_test::k_dt;
using physics_test::StepGame;

TEST(b2WeldJointTest, CantileverHoldsItsWeightAndMoment) {
    constexpr float32 g = 10.0f;
    b2World world(b2Vec2(0.0f, -g));
    b2Body* wall = CreateGround(world);
    // A beam of length 1 welded to the wall at its left end.
    b2Body* beam = CreateBox(world, b2_dynamicBody, b2Vec2(0.5f, 0.0f), 0.5f, 0.05f);
    b2WeldJointDef def;
    def.Initialize(wall, beam, b2Vec2(0.0f, 0.0f));
    b2Joint* joint = world.CreateJoint(&def);

    // Sixty steps of k_dt give the solver time to settle the beam before the reaction is read.
    StepGame(world, 60);

    EXPECT_LT(b2Distance(beam->GetPosition(), b2Vec2(0.5f, 0.0f)), b2_linearSlop);
    EXPECT_LT(std::abs(beam->GetAngle()), b2_angularSlop);
    const float32 weight = beam->GetMass() * g;
    // The expected torque is the weight times the 0.5 m lever arm from the weld at the wall to the
    // beam's centre.
    const b2Vec2 force = joint->GetReactionForce(1.0f / k_dt);
    EXPECT_NEAR(force.x, 0.0f, 0.01f * weight);
    EXPECT_NEAR(force.y, weight, 0.01f * weight);
    EXPECT_NEAR(joint->GetReactionTorque(1.0f / k_dt), 0.5f * weight, 0.01f * weight);
}

// Two boards welded into one bent arm swing on a hinge as one rigid body.
TEST(b2WeldJointTest, WeldedBodiesSwingAsOne) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* ground = CreateGround(world);
    b2Body* upper = CreateBox(world, b2_dynamicBody, b2Vec2(0.5f, 0.0f), 0.5f, 0.05f);
    physics_test::BoxSettings heavy;
    heavy.density = 5.0f;
    b2Body* lower = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, -0.5f), 0.05f, 0.5f, heavy);
    b2RevoluteJointDef hinge;
    hinge.Initialize(ground, upper, b2Vec2(0.0f, 0.0f));
    world.CreateJoint(&hinge);
    b2WeldJointDef def;
    def.Initialize(upper, lower, b2Vec2(1.0f, 0.0f));
    b2Joint* joint = world.CreateJoint(&def);

    float maxGap = 0.0f;
    float maxTwist = 0.0f;
    float lowestAngle = 0.0f;
    for (int i = 0; i < 120; ++i) {
        world.Step(k_dt, 3, 3);
        // Both anchors start at (1, 0), so their distance measures how far the weld opens during
        // the swing. Both boards start at angle 0, so the angle difference measures how far it
        // twists.
        maxGap = std::max(maxGap, b2Distance(joint->GetAnchorA(), joint->GetAnchorB()));
        maxTwist = std::max(maxTwist, std::abs(lower->GetAngle() - upper->GetAngle()));
        lowestAngle = std::min(lowestAngle, upper->GetAngle());
    }

    // An angle below -1 rad shows the arm really swung, so the weld was under load.
    EXPECT_LT(lowestAngle, -1.0f);
    EXPECT_LT(maxGap, 2.0f * b2_linearSlop);
    EXPECT_LT(maxTwist, b2_angularSlop);
}

}  // namespace
