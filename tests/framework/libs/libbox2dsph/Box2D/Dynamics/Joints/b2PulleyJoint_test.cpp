#include "Box2D/Dynamics/Joints/b2PulleyJoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "../../assertion_regex.h"
#include "joint_test_support.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateGround;
using physics_test::k_dt;
using physics_test::StepGame;

const b2Vec2 k_groundAnchorA(-1.0f, 10.0f);
const b2Vec2 k_groundAnchorB(1.0f, 10.0f);

// A pulley from a and b, each hung at its position, over the two ground anchors.
b2PulleyJointDef HungBetween(b2Body* a, b2Body* b, float32 ratio = 1.0f) {
    b2PulleyJointDef def;
    def.Initialize(a, b, k_groundAnchorA, k_groundAnchorB, a->GetPosition(), b->GetPosition(),
                   ratio);
    return def;
}

// Two discs hanging 5 m below their ground anchors, body A twice as heavy as body B.
struct Pulley {
    explicit Pulley(float32 ratio) : world(b2Vec2(0.0f, -10.0f)) {
        b2Body* ground = CreateGround(world);
        a = CreateCircle(world, b2_dynamicBody, k_groundAnchorA - b2Vec2(0.0f, 5.0f), 0.2f, 2.0f);
        b = CreateCircle(world, b2_dynamicBody, k_groundAnchorB - b2Vec2(0.0f, 5.0f), 0.2f, 1.0f);
        def = HungBetween(a, b, ratio);
        joint = world.CreateJoint(&def);
        (void)ground;
    }

    float32 LengthA() const { return b2Distance(a->GetPosition(), k_groundAnchorA); }
    float32 LengthB() const { return b2Distance(b->GetPosition(), k_groundAnchorB); }

    b2World world;
    b2PulleyJointDef def;
    b2Body* a;
    b2Body* b;
    b2Joint* joint;
};

TEST(b2PulleyJointTest, RopeKeepsItsLengthAsTheHeavierSideDescends) {
    for (const float32 ratio : {1.0f, 2.0f}) {
        SCOPED_TRACE(ratio);
        Pulley pulley(ratio);
        const float32 rope = pulley.LengthA() + ratio * pulley.LengthB();

        float maxError = 0.0f;
        for (int i = 0; i < 45; ++i) {
            pulley.world.Step(k_dt, 3, 3);
            maxError =
                std::max(maxError, std::abs(pulley.LengthA() + ratio * pulley.LengthB() - rope));
        }

        // A rope taut to within rounding may count as slack for one step and stretch by that
        // step's fall; the position solve then keeps it within the slop.
        EXPECT_LT(maxError, 2.0f * b2_linearSlop);
        EXPECT_LT(pulley.a->GetPosition().y, 5.0f - 0.5f);
        EXPECT_NEAR(pulley.a->GetPosition().x, k_groundAnchorA.x, 1e-5f);
        EXPECT_NEAR(pulley.b->GetPosition().x, k_groundAnchorB.x, 1e-5f);
        for (const float32 inv_dt : {0.0f, 60.0f, 1e6f}) {
            EXPECT_EQ(pulley.joint->GetReactionTorque(inv_dt), 0.0f);
        }
    }
}

TEST(b2PulleyJointTest, EqualRatioAcceleratesByTheMassDifference) {
    Pulley pulley(1.0f);
    const float32 massA = pulley.a->GetMass();
    const float32 massB = pulley.b->GetMass();

    StepGame(pulley.world, 30);

    // a = g (mA - mB) / (mA + mB); the rope carries 2 g mA mB / (mA + mB) and pulls B up.
    const float32 acceleration = 10.0f * (massA - massB) / (massA + massB);
    EXPECT_NEAR(pulley.a->GetLinearVelocity().y, -acceleration * 0.5f, 0.01f * acceleration);
    EXPECT_NEAR(pulley.b->GetLinearVelocity().y, acceleration * 0.5f, 0.01f * acceleration);
    const float32 tension = 2.0f * 10.0f * massA * massB / (massA + massB);
    const b2Vec2 force = pulley.joint->GetReactionForce(1.0f / k_dt);
    EXPECT_NEAR(force.x, 0.0f, 1e-4f * tension);
    EXPECT_NEAR(force.y, -tension, 0.01f * tension);
}

TEST(b2PulleyJointTest, SideStopsAtItsMaximumLengthWhileTheOtherCoastsOn) {
    Pulley pulley(1.0f);
    // The heavier side may lengthen until the other is down to the shortest rope end.
    EXPECT_FLOAT_EQ(pulley.def.maxLengthA, 10.0f - b2_minPulleyLength);

    float longestA = 0.0f;
    for (int i = 0; i < 100; ++i) {
        pulley.world.Step(k_dt, 3, 3);
        longestA = std::max(longestA, pulley.LengthA());
    }

    EXPECT_LT(longestA, pulley.def.maxLengthA + b2_linearSlop);
    EXPECT_NEAR(pulley.LengthA(), pulley.def.maxLengthA, b2_linearSlop);
    EXPECT_LT(pulley.a->GetLinearVelocity().Length(), 0.01f);
    // Body B rose on past its shortest rope end, the rope slack.
    EXPECT_LT(pulley.LengthB(), b2_minPulleyLength - 0.5f);
}

TEST(b2PulleyJointTest, SlackRopeDoesNotPull) {
    Pulley pulley(1.0f);
    // Thrown upwards, body A slackens the rope and flies as if free.
    pulley.a->SetLinearVelocity(b2Vec2(0.0f, 5.0f));

    StepGame(pulley.world, 6);

    EXPECT_NEAR(pulley.b->GetLinearVelocity().y, -10.0f * 6.0f * k_dt, 1e-4f);
    EXPECT_NEAR(pulley.a->GetLinearVelocity().y, 5.0f - 10.0f * 6.0f * k_dt, 1e-4f);
}

// An end made static, kinematic or too heavy for the rope after the pulley was made leaves the
// ropes it can no longer move slack; the rest of the pulley still holds: the other end does not
// fall, and nothing stops or turns to NaN.
TEST(b2PulleyJointTest, AnEndTheRopeCanNoLongerMoveLeavesTheOtherEndHeld) {
    const auto makeStatic = [](b2Body* end) { end->SetType(b2_staticBody); };
    const auto makeKinematic = [](b2Body* end) { end->SetType(b2_kinematicBody); };
    const auto makeHeavy = [](b2Body* end) {
        b2PolygonShape box;
        box.SetAsBox(0.2f, 0.2f);
        end->CreateFixture(&box, 1.0e8f);
    };
    struct Case {
        const char* what;
        bool changeA;
        std::function<void(b2Body*)> change;
    };
    const Case cases[] = {
        {"end A made static", true, makeStatic},       {"end B made static", false, makeStatic},
        {"end A made kinematic", true, makeKinematic}, {"end A made heavy", true, makeHeavy},
        {"end B made heavy", false, makeHeavy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2World world(b2Vec2(0.0f, -10.0f));
        b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f, 5.0f), 0.2f, 0.2f);
        b2Body* b = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 5.0f), 0.2f, 0.2f);
        const b2PulleyJointDef def = HungBetween(a, b);
        world.CreateJoint(&def);
        c.change(c.changeA ? a : b);
        const b2Body* other = c.changeA ? b : a;

        StepGame(world, 60);

        ASSERT_TRUE(a->GetPosition().IsValid());
        ASSERT_TRUE(b->GetPosition().IsValid());
        EXPECT_GT(other->GetPosition().y, 5.0f - 2.0f * b2_linearSlop);
    }
}

// An end made so light after some steps that the rope's inverse mass overflows, with the
// ratio near its bound, leaves the rope no mass to pull with: it rests, where the impulse it
// kept from the heavier end would otherwise meet the light end's speed times the ratio and turn
// both ends into NaN.
TEST(b2PulleyJointTest, AnEndMadeTooLightForTheRopeLeavesBothEndsFinite) {
    for (const float32 ratio : {0.99f * b2_maxPulleyRatio, 1.0f}) {
        SCOPED_TRACE(ratio);
        b2World world(b2Vec2(0.0f, -10.0f));
        b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f, 5.0f), 0.2f, 0.2f);
        b2Body* b = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 5.0f), 0.2f, 0.2f);
        const b2PulleyJointDef def = HungBetween(a, b, ratio);
        world.CreateJoint(&def);
        StepGame(world, 30);
        b->GetFixtureList()->SetDensity(1.0e-35f);
        b->ResetMassData();

        StepGame(world, 60);

        for (const b2Body* end : {a, b}) {
            EXPECT_TRUE(end->GetPosition().IsValid());
            EXPECT_TRUE(std::isfinite(end->GetAngle()));
            EXPECT_TRUE(end->GetLinearVelocity().IsValid());
        }
    }
}

// A ratio past b2_maxPulleyRatio leaves the rope an inverse mass past the float range, or all
// but; below b2_minPulleyRatio, the mirror image, or no rope at all. Initialize, which divides
// by the ratio, refuses it for the same reason.
TEST(b2PulleyJointCreationDeathTest, RatiosOutsideTheirBoundsAreRefused) {
    const std::string mistake =
        MistakeRegex("a pulley's ratio must lie between b2_minPulleyRatio and b2_maxPulleyRatio");
    for (const float32 ratio : {1.0e30f, 2.0f * b2_maxPulleyRatio, b2_maxPulleyRatio,
                                b2_minPulleyRatio, 1.0e-30f, 0.0f, -1.0f}) {
        b2World world(b2Vec2(0.0f, -10.0f));
        b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f, 5.0f), 0.2f, 0.2f);
        b2Body* b = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 5.0f), 0.2f, 0.2f);
        EXPECT_DEATH(HungBetween(a, b, ratio), mistake) << "initialized with " << ratio;
        b2PulleyJointDef def = HungBetween(a, b);
        def.ratio = ratio;
        EXPECT_DEATH(world.CreateJoint(&def), mistake) << ratio;
    }
}

TEST(b2PulleyJointCreationDeathTest, EndsThatForcesDoNotMoveAreRefused) {
    const std::pair<b2BodyType, b2BodyType> ends[] = {{b2_staticBody, b2_dynamicBody},
                                                      {b2_dynamicBody, b2_kinematicBody},
                                                      {b2_staticBody, b2_staticBody}};
    for (const auto& [typeA, typeB] : ends) {
        b2World world(b2Vec2(0.0f, -10.0f));
        b2Body* a = CreateBox(world, typeA, b2Vec2(-1.0f, 5.0f), 0.2f, 0.2f);
        b2Body* b = CreateBox(world, typeB, b2Vec2(1.0f, 5.0f), 0.2f, 0.2f);
        const b2PulleyJointDef def = HungBetween(a, b);
        EXPECT_DEATH(world.CreateJoint(&def),
                     MistakeRegex("both ends of a pulley must be bodies that forces move"))
            << typeA << " " << typeB;
    }
}

// Hung at their centres, the ends give each rope their inverse mass only; below b2_epsilon the
// solver cannot move them along it, so so heavy an end is refused when the pulley is made. An end
// just light enough steps as any other.
TEST(b2PulleyJointCreationDeathTest, EndsTooHeavyForTheRopeAreRefused) {
    const auto hang = [](b2World& world, float32 massA, float32 massB) {
        // Boxes of 0.4 m by 0.4 m.
        b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f, 5.0f), 0.2f, 0.2f,
                              physics_test::WithDensity(massA / 0.16f));
        b2Body* b = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 5.0f), 0.2f, 0.2f,
                              physics_test::WithDensity(massB / 0.16f));
        const b2PulleyJointDef def = HungBetween(a, b);
        world.CreateJoint(&def);
        return std::make_pair(a, b);
    };
    constexpr float32 k_lightEnough = 8.0e6f;
    constexpr float32 k_tooHeavy = 8.5e6f;
    for (const auto& [massA, massB] :
         {std::pair{k_tooHeavy, 1.0f}, std::pair{1.0f, k_tooHeavy}, std::pair{1.0e30f, 1.0e30f}}) {
        b2World world(b2Vec2(0.0f, -10.0f));
        EXPECT_DEATH(
            hang(world, massA, massB),
            MistakeRegex("each end of a pulley must have an inverse mass above b2_epsilon"))
            << massA << " " << massB;
    }

    b2World world(b2Vec2(0.0f, -10.0f));
    const auto [a, b] = hang(world, k_lightEnough, 0.5f * k_lightEnough);
    StepGame(world, 30);
    EXPECT_LT(a->GetPosition().y, 5.0f);
    EXPECT_GT(b->GetPosition().y, 5.0f);
}

}  // namespace
