/*
 * Tests b2DistanceJoint in two ways. Some tests check one solver call at a time through
 * b2JointInspector on a two-disc Pair; others run full world steps with a rigid rod and a spring.
 * The Pair tests always call InitVelocityConstraints before SolvePositionConstraints. They then
 * check how far each position pass moves the bodies and whether that pass reports the joint as
 * done. The world tests check that a rigid joint keeps its length and pulls only along itself, and
 * that an undamped spring oscillates at the frequency it was set to.
 */
#include "Box2D/Dynamics/Joints/b2DistanceJoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "joint_test_support.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateGround;
using physics_test::GameStep;
using physics_test::k_dt;

// Two equal discs without gravity, joined at their centres by a joint of length 1 that they
// start `distance` apart from.
struct Pair {
    // Initialize sets the length from the anchors, so assigning 1 afterwards leaves the joint off
    // by distance − 1 from the start. A frequency of 0 makes the joint rigid.
    explicit Pair(float32 distance, float32 frequencyHz = 0.0f) : world(b2Vec2(0.0f, 0.0f)) {
        a = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.1f);
        b = CreateCircle(world, b2_dynamicBody, b2Vec2(distance, 0.0f), 0.1f);
        b2DistanceJointDef def;
        def.Initialize(a, b, a->GetPosition(), b->GetPosition());
        def.length = 1.0f;
        def.frequencyHz = frequencyHz;
        joint = world.CreateJoint(&def);
    }

    float32 Distance() const { return b2Distance(a->GetPosition(), b->GetPosition()); }

    b2World world;
    b2Body* a;
    b2Body* b;
    b2Joint* joint;
};

// The starting error of 1 is far larger than one correction step. Each call therefore shortens the
// gap by exactly the maximum and returns false.
TEST(b2DistanceJointTest, RigidJointCorrectsAtMostTheMaximumPerPositionIteration) {
    Pair pair(2.0f);
    b2JointInspector::InitVelocityConstraints(pair.joint, GameStep());

    EXPECT_FALSE(b2JointInspector::SolvePositionConstraints(pair.joint));
    EXPECT_NEAR(pair.Distance(), 2.0f - b2_maxLinearCorrection, 1e-5f);
    EXPECT_FALSE(b2JointInspector::SolvePositionConstraints(pair.joint));
    EXPECT_NEAR(pair.Distance(), 2.0f - 2.0f * b2_maxLinearCorrection, 1e-5f);
    // Equal masses share the correction.
    EXPECT_NEAR(pair.a->GetPosition().x, b2_maxLinearCorrection, 1e-5f);
}

// The error of 0.004 is small enough that one call removes it entirely and reports the joint as
// done.
TEST(b2DistanceJointTest, RigidJointWithinTheSlopIsCorrectedAndDone) {
    Pair pair(1.004f);
    b2JointInspector::InitVelocityConstraints(pair.joint, GameStep());

    EXPECT_TRUE(b2JointInspector::SolvePositionConstraints(pair.joint));
    EXPECT_NEAR(pair.Distance(), 1.0f, 1e-5f);
}

// The angle of 0.3 checks that the position pass leaves rotation alone as well as position when a
// frequency is set.
TEST(b2DistanceJointTest, SpringHasNoPositionCorrection) {
    Pair pair(2.0f, 4.0f);
    pair.b->SetTransform(pair.b->GetPosition(), 0.3f);
    b2JointInspector::InitVelocityConstraints(pair.joint, GameStep());
    const b2Transform a = pair.a->GetTransform();
    const b2Transform b = pair.b->GetTransform();

    EXPECT_TRUE(b2JointInspector::SolvePositionConstraints(pair.joint));

    EXPECT_EQ(pair.a->GetPosition(), a.position);
    EXPECT_EQ(pair.b->GetPosition(), b.position);
    EXPECT_EQ(pair.a->GetAngle(), 0.0f);
    EXPECT_EQ(pair.b->GetAngle(), 0.3f);
}

// The anchor at (1.0, 5.2) gives a rod length of √(1 + 0.04) ≈ 1.0198. The box starts level with
// the ground anchor, so it swings downward.
TEST(b2DistanceJointTest, RodKeepsItsLengthWhileSwinging) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* ground = CreateGround(world, b2Vec2(0.0f, 5.0f));
    // Held off its centre, so the rod also turns the box.
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(1.2f, 5.0f), 0.2f, 0.2f);
    b2DistanceJointDef def;
    def.Initialize(ground, box, ground->GetPosition(), b2Vec2(1.0f, 5.2f));
    auto* joint = static_cast<b2DistanceJoint*>(world.CreateJoint(&def));

    float maxStretch = 0.0f;
    for (int i = 0; i < 120; ++i) {
        world.Step(k_dt, 3, 3);
        maxStretch =
            std::max(maxStretch,
                     std::abs(b2Distance(joint->GetAnchorA(), joint->GetAnchorB()) - def.length));
    }

    EXPECT_LT(maxStretch, b2_linearSlop);
    EXPECT_LT(box->GetPosition().y, 5.0f);
    // The rod pulls along itself and never twists.
    const b2Vec2 force = joint->GetReactionForce(1.0f / k_dt);
    const b2Vec2 rod = joint->GetAnchorB() - joint->GetAnchorA();
    EXPECT_GT(force.Length(), 0.0f);
    // This is the sine of the angle between the force and the rod; keeping it below 0.01 means the
    // force lies along the rod.
    EXPECT_LT(std::abs(b2Cross(force, rod)) / (force.Length() * rod.Length()), 0.01f);
    for (const float32 inv_dt : {0.0f, 60.0f, 1e6f}) {
        EXPECT_EQ(joint->GetReactionTorque(inv_dt), 0.0f);
    }
}

// The body starts 1.2 from the anchor with a length of 1, so it is stretched by 0.2. With no
// gravity it oscillates only along x.
TEST(b2DistanceJointTest, UndampedSpringOscillatesAtItsFrequency) {
    constexpr float32 frequencyHz = 1.0f;
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* ground = CreateGround(world);
    b2Body* body = CreateCircle(world, b2_dynamicBody, b2Vec2(1.2f, 0.0f), 0.1f);
    b2DistanceJointDef def;
    def.Initialize(ground, body, b2Vec2(0.0f, 0.0f), body->GetPosition());
    def.length = 1.0f;
    def.frequencyHz = frequencyHz;
    world.CreateJoint(&def);

    // Times at which the spring passes its rest length while contracting.
    std::vector<float> crossings;
    float previous = body->GetPosition().x - def.length;
    for (int i = 1; i <= 90; ++i) {
        world.Step(k_dt, 3, 3);
        const float stretch = body->GetPosition().x - def.length;
        if (previous > 0.0f && stretch <= 0.0f) {
            // The crossing time within step i is found by linear interpolation. For example,
            // previous = 0.01 and stretch = −0.03 give a fraction of 0.25, so the time is (i − 1 +
            // 0.25)·k_dt.
            crossings.push_back((static_cast<float>(i - 1) + previous / (previous - stretch)) *
                                k_dt);
        }
        previous = stretch;
    }

    ASSERT_GE(crossings.size(), 2u);
    // Starting at full stretch, the first contracting pass through rest length comes a quarter
    // period in, and the next one a full period after that.
    EXPECT_NEAR(crossings[0], 0.25f / frequencyHz, 0.02f / frequencyHz);
    EXPECT_NEAR(crossings[1] - crossings[0], 1.0f / frequencyHz, 0.02f / frequencyHz);
    EXPECT_NEAR(body->GetPosition().y, 0.0f, 1e-6f);
}

}  // namespace
