#include "Box2D/Dynamics/Joints/b2MouseJoint.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "../../assertion_regex.h"
#include "joint_test_support.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateGround;
using physics_test::GameStep;
using physics_test::k_dt;
using physics_test::StepGame;

// A box without gravity, grabbed at a point off its centre.
struct Grab {
    explicit Grab(float32 maxForce, float32 density = 1.0f) : world(b2Vec2(0.0f, 0.0f)) {
        ground = CreateGround(world);
        box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.25f,
                        physics_test::WithDensity(density));
        b2MouseJointDef def;
        def.bodyA = ground;
        def.bodyB = box;
        def.target = b2Vec2(0.25f, 0.1f);
        def.maxForce = maxForce;
        joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
    }

    b2World world;
    b2Body* ground;
    b2Body* box;
    b2MouseJoint* joint;
};

TEST(b2MouseJointTest, PositionSolveMovesNothingAndIsDone) {
    Grab grab(100.0f);
    grab.joint->SetTarget(b2Vec2(3.0f, 2.0f));
    b2JointInspector::InitVelocityConstraints(grab.joint, GameStep());
    const b2Vec2 position = grab.box->GetPosition();

    EXPECT_TRUE(b2JointInspector::SolvePositionConstraints(grab.joint));

    EXPECT_EQ(grab.box->GetPosition(), position);
    EXPECT_EQ(grab.box->GetAngle(), 0.0f);
}

TEST(b2MouseJointTest, InitDampsBodyBSpinAndAlwaysWarmStarts) {
    Grab grab(100.0f);
    grab.box->SetAngularVelocity(2.0f);
    b2TimeStep step = GameStep();
    step.warmStarting = false;

    b2JointInspector::InitVelocityConstraints(grab.joint, step);
    EXPECT_EQ(grab.box->GetAngularVelocity(), 0.98f * 2.0f);
    EXPECT_EQ(grab.box->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));

    // The impulse of one solve from rest is applied again by the next init.
    grab.box->SetAngularVelocity(0.0f);
    grab.joint->SetTarget(b2Vec2(3.0f, 0.1f));
    b2JointInspector::InitVelocityConstraints(grab.joint, step);
    b2JointInspector::SolveVelocityConstraints(grab.joint, step);
    const b2Vec2 velocity = grab.box->GetLinearVelocity();
    ASSERT_GT(velocity.x, 0.0f);
    b2JointInspector::InitVelocityConstraints(grab.joint, step);
    EXPECT_NEAR(grab.box->GetLinearVelocity().x, 2.0f * velocity.x, 1e-5f);
    EXPECT_NEAR(grab.box->GetLinearVelocity().y, 2.0f * velocity.y, 1e-5f);
}

// The damping takes whatever turn the step has made: a 1 kg box pushed half a metre off its
// centre, held by a mouse joint from the start or once spun, steps on and stays finite.
TEST(b2MouseJointTest, DampsAnyTurnTheStepMade) {
    struct Case {
        const char* what;
        float32 dt;
        float32 push;
        int pushedSteps;
        // The step before which the joint is made.
        int heldFrom;
        int steps;
    };
    const Case cases[] = {
        {"1e5 N in every step of 1/60 s", k_dt, 1.0e5f, 180, 0, 180},
        {"1e6 N in one step of 1e-3 s", 1.0e-3f, 1.0e6f, 1, 0, 3000},
        {"spun by steps of 1e-4 s, then held", 1.0e-4f, 1.0e8f, 1, 10, 10000},
        // Turning past the speed limits until the step bounds its motion.
        {"1e9 N in one step of 1/60 s", k_dt, 1.0e9f, 1, 0, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2World world(b2Vec2(0.0f, 0.0f));
        b2Body* ground = CreateGround(world);
        // 0.5 m by 0.5 m.
        b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.25f, 0.25f,
                                physics_test::WithDensity(4.0f));
        ASSERT_EQ(box->GetMass(), 1.0f);

        for (int i = 0; i < c.steps; ++i) {
            if (i == c.heldFrom) {
                b2MouseJointDef def;
                def.bodyA = ground;
                def.bodyB = box;
                def.target = box->GetWorldCenter();
                def.maxForce = 1000.0f;
                world.CreateJoint(&def);
            }
            if (i < c.pushedSteps) {
                box->ApplyForce(b2Vec2(0.0f, c.push), box->GetWorldPoint(b2Vec2(0.5f, 0.0f)));
            }
            world.Step(c.dt, 3, 3);
        }

        EXPECT_TRUE(box->GetPosition().IsValid());
        EXPECT_TRUE(std::isfinite(box->GetAngle()));
        EXPECT_TRUE(box->GetLinearVelocity().IsValid());
        EXPECT_TRUE(std::isfinite(box->GetAngularVelocity()));
    }
}

TEST(b2MouseJointTest, DragsTheGrabbedPointToTheTarget) {
    Grab grab(1000.0f);
    const b2Vec2 target(2.0f, 1.0f);
    grab.joint->SetTarget(target);

    StepGame(grab.world, 120);

    EXPECT_EQ(grab.joint->GetAnchorA(), target);
    EXPECT_LT(b2Distance(grab.joint->GetAnchorB(), target), 0.01f);
    // The box may still swing about the grabbed point, but that point has come to rest.
    const b2Vec2 pointVelocity = grab.box->GetLinearVelocity() +
                                 b2Cross(grab.box->GetAngularVelocity(),
                                         grab.joint->GetAnchorB() - grab.box->GetWorldCenter());
    EXPECT_LT(pointVelocity.Length(), 0.05f);
    EXPECT_EQ(grab.joint->GetReactionTorque(60.0f), 0.0f);
}

TEST(b2MouseJointTest, PullNeverExceedsTheMaximumForce) {
    constexpr float32 maxForce = 0.5f;
    Grab grab(maxForce);
    grab.joint->SetTarget(b2Vec2(10.0f, 0.0f));

    for (int i = 0; i < 30; ++i) {
        grab.world.Step(k_dt, 3, 3);
        EXPECT_LE(grab.joint->GetReactionForce(1.0f / k_dt).Length(), maxForce * 1.0001f);
    }
    // Momentum gained is at most the force's impulse.
    EXPECT_LE(grab.box->GetMass() * grab.box->GetLinearVelocity().Length(),
              maxForce * 30.0f * k_dt * 1.0001f);
}

TEST(b2MouseJointDeathTest, ABodyThatForcesDoNotMoveCannotBePulled) {
    for (const b2BodyType type : {b2_staticBody, b2_kinematicBody}) {
        b2World world(b2Vec2(0.0f, 0.0f));
        b2MouseJointDef def;
        def.bodyA = CreateGround(world);
        def.bodyB = CreateBox(world, type, b2Vec2(0.0f, 0.0f), 0.5f, 0.25f);
        def.target = b2Vec2(0.25f, 0.1f);
        def.maxForce = 100.0f;
        EXPECT_DEATH(
            world.CreateJoint(&def),
            MistakeRegex("a mouse joint pulls a body that forces move, dynamic or particle"))
            << type;
    }
}

// A target moved out of the world, or to no number at all, stops at the call, by the rule the
// joint was made with; a target on the world's edge is pulled towards and steps finitely.
TEST(b2MouseJointDeathTest, TargetsOutsideTheWorldAreRefusedWhenSet) {
    const b2Vec2 targets[] = {
        b2Vec2(NAN, 0.0f),
        b2Vec2(0.0f, INFINITY),
        b2Vec2(-INFINITY, 0.0f),
        b2Vec2(-FLT_MAX, 0.0f),
        b2Vec2(0.0f, FLT_MAX),
        b2Vec2(1.5f * b2_maxCoordinate, 0.0f),
        b2Vec2(0.0f, -2.0f * b2_maxCoordinate),
    };
    for (const b2Vec2& target : targets) {
        Grab grab(1000.0f);
        EXPECT_DEATH(grab.joint->SetTarget(target),
                     MistakeRegex("a joint's anchors must be finite and inside the world"))
            << target.x << ", " << target.y;
    }

    Grab grab(1000.0f);
    const b2Vec2 edge(b2_maxCoordinate, -b2_maxCoordinate);
    grab.joint->SetTarget(edge);
    StepGame(grab.world, 60);
    EXPECT_TRUE(grab.box->GetPosition().IsValid());
    EXPECT_TRUE(std::isfinite(grab.box->GetAngle()));
    EXPECT_GT(grab.box->GetPosition().x, 1.0f);
}

// A body at the world's edge, set to both speed limits and grabbed at the opposite edge, steps to
// finite results: the lever arm across the world times the turn stays far inside the float range.
TEST(b2MouseJointTest, ABodyAtTheSpeedLimitsGrabbedAcrossTheWorldStaysFinite) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(b2_maxCoordinate, 0.0f), 0.5f, 0.5f);
    box->SetLinearVelocity(b2Vec2(-b2_maxSpeed, b2_maxSpeed));
    box->SetAngularVelocity(b2_maxAngularSpeed);
    b2MouseJointDef def;
    def.bodyA = CreateGround(world);
    def.bodyB = box;
    def.target = b2Vec2(-b2_maxCoordinate, 0.0f);
    def.maxForce = 1000.0f * box->GetMass();
    world.CreateJoint(&def);

    StepGame(world, 60);

    EXPECT_TRUE(box->GetPosition().IsValid());
    EXPECT_TRUE(std::isfinite(box->GetAngle()));
    EXPECT_TRUE(box->GetLinearVelocity().IsValid());
    EXPECT_TRUE(std::isfinite(box->GetAngularVelocity()));
}

// The spring's stiffness and damping scale with the body's mass, so a body of a nanogram is
// dragged as one of a kilogram is.
TEST(b2MouseJointTest, ALightBodyIsDraggedAsAHeavyOneIs) {
    const auto dragged = [](float32 density) {
        Grab grab(1000.0f * density, density);
        grab.joint->SetTarget(b2Vec2(2.0f, 1.0f));
        StepGame(grab.world, 120);
        return grab.joint->GetAnchorB();
    };
    const b2Vec2 heavy = dragged(1.0f);
    const b2Vec2 light = dragged(1.0e-9f);
    EXPECT_NEAR(light.x, heavy.x, 1e-4f);
    EXPECT_NEAR(light.y, heavy.y, 1e-4f);
    EXPECT_LT(b2Distance(light, b2Vec2(2.0f, 1.0f)), 0.01f);
}

// A spring of a hundred-millionth of a hertz pulls next to nothing; one on a body so light that
// its effective mass leaves the float range pulls nothing. Neither stops or turns to NaN.
TEST(b2MouseJointTest, SpringsTooWeakToPullLeaveTheBodyWhereItIs) {
    struct Case {
        const char* what;
        float32 frequencyHz;
        float32 density;
    };
    const Case cases[] = {
        {"1e-8 Hz", 1.0e-8f, 1.0f},
        {"1e-8 Hz on 1e-30 kg", 1.0e-8f, 1.0e-30f},
        {"5 Hz on 1e-30 kg", 5.0f, 1.0e-30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2World world(b2Vec2(0.0f, 0.0f));
        b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.25f,
                                physics_test::WithDensity(c.density));
        b2MouseJointDef def;
        def.bodyA = CreateGround(world);
        def.bodyB = box;
        def.target = b2Vec2(0.25f, 0.1f);
        def.maxForce = 1000.0f * box->GetMass();
        def.frequencyHz = c.frequencyHz;
        auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
        joint->SetTarget(b2Vec2(2.0f, 1.0f));

        StepGame(world, 120);

        ASSERT_TRUE(box->GetPosition().IsValid());
        ASSERT_TRUE(std::isfinite(box->GetAngle()));
        EXPECT_LT(b2Distance(joint->GetAnchorB(), b2Vec2(0.25f, 0.1f)), 1e-3f);
    }
}

}  // namespace
