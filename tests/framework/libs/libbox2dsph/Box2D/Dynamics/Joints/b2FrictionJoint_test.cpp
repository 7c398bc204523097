#include "Box2D/Dynamics/Joints/b2FrictionJoint.h"

#include <gtest/gtest.h>

#include "joint_test_support.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateGround;
using physics_test::k_dt;
using physics_test::StepGame;

// A box seen from above, sliding and spinning over the ground that holds it by friction.
TEST(b2FrictionJointTest, SlidingAndSpinningBodySlowsAtTheBoundedRateAndStops) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* ground = CreateGround(world);
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    box->SetLinearVelocity(b2Vec2(3.0f, 4.0f));
    box->SetAngularVelocity(3.0f);
    b2FrictionJointDef def;
    def.Initialize(ground, box, box->GetWorldCenter());
    def.maxForce = 2.0f * box->GetMass();
    def.maxTorque = 3.0f * box->GetInertia();
    b2Joint* joint = world.CreateJoint(&def);

    StepGame(world, 30);

    // Half a second: speed 5 falls by 2 m/s^2 along its direction, spin 3 by 3 rad/s^2.
    EXPECT_NEAR(box->GetLinearVelocity().x, 0.6f * 4.0f, 1e-3f);
    EXPECT_NEAR(box->GetLinearVelocity().y, 0.8f * 4.0f, 1e-3f);
    EXPECT_NEAR(box->GetAngularVelocity(), 1.5f, 1e-3f);
    const b2Vec2 force = joint->GetReactionForce(1.0f / k_dt);
    EXPECT_NEAR(force.Length(), def.maxForce, 1e-3f * def.maxForce);
    EXPECT_NEAR(joint->GetReactionTorque(1.0f / k_dt), -def.maxTorque, 1e-3f * def.maxTorque);

    StepGame(world, 120);

    EXPECT_LT(box->GetLinearVelocity().Length(), 1e-4f);
    EXPECT_LT(std::abs(box->GetAngularVelocity()), 1e-4f);
    // It stopped after sliding v^2 / 2a = 6.25 m.
    EXPECT_NEAR(box->GetPosition().Length(), 6.25f, 0.05f);
}

}  // namespace
