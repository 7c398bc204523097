/*
 * Tests how the world lists joints, in its own list and in each body's, how destroying joints or
 * bodies unlinks them, how joints merge islands and switch off collisions, and which definitions
 * CreateJoint refuses. Join and JointsOf build distance joints and read the lists in order;
 * Spoiled and SpoiledGear build a definition in a given world and let each case spoil one value
 * before CreateJoint, so each death case expects one named mistake. The last tests step joints at
 * their bounds or with very light bodies and check that results stay finite and the static ground
 * never moves.
 */
#include "Box2D/Dynamics/Joints/b2Joint.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../assertion_regex.h"
#include "Box2D/Dynamics/Joints/b2DistanceJoint.h"
#include "Box2D/Dynamics/Joints/b2FrictionJoint.h"
#include "Box2D/Dynamics/Joints/b2GearJoint.h"
#include "Box2D/Dynamics/Joints/b2LineJoint.h"
#include "Box2D/Dynamics/Joints/b2MouseJoint.h"
#include "Box2D/Dynamics/Joints/b2PrismaticJoint.h"
#include "Box2D/Dynamics/Joints/b2PulleyJoint.h"
#include "Box2D/Dynamics/Joints/b2RevoluteJoint.h"
#include "Box2D/Dynamics/Joints/b2WeldJoint.h"
#include "joint_test_support.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateGround;
using physics_test::CreateParticle;
using physics_test::StepGame;

// Anchors at both world centres, so the distance joint's length is the current distance between
// the bodies; collideConnected stays false unless a test asks for contacts between the joined
// bodies.
b2Joint* Join(b2World& world, b2Body* a, b2Body* b, bool collideConnected = false) {
    b2DistanceJointDef def;
    def.Initialize(a, b, a->GetWorldCenter(), b->GetWorldCenter());
    def.collideConnected = collideConnected;
    return world.CreateJoint(&def);
}

// Walks the body's joint edges from the head, so the vector shows the order the body keeps, newest
// first by the tests below.
std::vector<b2Joint*> JointsOf(b2Body* body) {
    std::vector<b2Joint*> joints;
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        joints.push_back(edge->joint);
    }
    return joints;
}

// Follows GetNext from the world's head, giving the world's own list order.
std::vector<b2Joint*> JointsOf(b2World& world) {
    std::vector<b2Joint*> joints;
    for (b2Joint* joint = world.GetJointList(); joint; joint = joint->GetNext()) {
        joints.push_back(joint);
    }
    return joints;
}

// Steps and destroys bodies with no joint ever made, so the joint lists must stay empty: the
// world's and that of whichever body now heads the body list.
TEST(b2JointTest, WorldWithoutJointsStepsAndDestroysBodies) {
    b2World world(b2Vec2(0.0f, -10.0f));
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), 0.5f, 0.5f);
    b2Body* particle = CreateParticle(world, b2Vec2(2.0f, 0.5f));

    StepGame(world, 30);
    world.DestroyBody(box);
    world.DestroyBody(particle);
    StepGame(world, 1);

    EXPECT_EQ(world.GetJointCount(), 0);
    EXPECT_EQ(world.GetJointList(), nullptr);
    EXPECT_EQ(world.GetBodyList()->GetJointList(), nullptr);
}

// The expected orders show each new joint put at the head of the world's list and of both bodies'
// edge lists: b, shared by two joints, lists bc before ab.
TEST(b2JointTest, CreatedJointsAreListedNewestFirstInTheWorldAndInBothBodies) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* a = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.1f);
    b2Body* b = CreateCircle(world, b2_dynamicBody, b2Vec2(1.0f, 0.0f), 0.1f);
    b2Body* c = CreateCircle(world, b2_dynamicBody, b2Vec2(2.0f, 0.0f), 0.1f);

    b2Joint* ab = Join(world, a, b);
    b2Joint* bc = Join(world, b, c);

    EXPECT_EQ(world.GetJointCount(), 2);
    EXPECT_EQ(JointsOf(world), (std::vector<b2Joint*>{bc, ab}));
    EXPECT_EQ(JointsOf(a), (std::vector<b2Joint*>{ab}));
    EXPECT_EQ(JointsOf(b), (std::vector<b2Joint*>{bc, ab}));
    EXPECT_EQ(JointsOf(c), (std::vector<b2Joint*>{bc}));
    // An edge's other is the body at the far end of its joint, here b for both a and c.
    EXPECT_EQ(a->GetJointList()->other, b);
    EXPECT_EQ(c->GetJointList()->other, b);
    EXPECT_EQ(ab->GetBodyA(), a);
    EXPECT_EQ(ab->GetBodyB(), b);
}

// Three joints between the same pair, so destroying the middle one unlinks from inside each list,
// not only at its head or tail.
TEST(b2JointTest, DestroyJointUnlinksItFromTheWorldAndBothBodies) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* a = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.1f);
    b2Body* b = CreateCircle(world, b2_dynamicBody, b2Vec2(1.0f, 0.0f), 0.1f);
    b2Joint* first = Join(world, a, b);
    b2Joint* middle = Join(world, a, b);
    b2Joint* last = Join(world, a, b);

    world.DestroyJoint(middle);

    EXPECT_EQ(world.GetJointCount(), 2);
    EXPECT_EQ(JointsOf(world), (std::vector<b2Joint*>{last, first}));
    EXPECT_EQ(JointsOf(a), (std::vector<b2Joint*>{last, first}));
    EXPECT_EQ(JointsOf(b), (std::vector<b2Joint*>{last, first}));

    world.DestroyJoint(last);
    world.DestroyJoint(first);
    EXPECT_EQ(world.GetJointCount(), 0);
    EXPECT_EQ(world.GetJointList(), nullptr);
    EXPECT_EQ(a->GetJointList(), nullptr);
    EXPECT_EQ(b->GetJointList(), nullptr);
}

// Stepping twice first means the joints have been solved before b goes, and b's two joints must go
// before it while ac, which does not touch b, stays.
TEST(b2JointTest, DestroyingABodyDestroysItsJointsFirst) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* a = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.1f);
    b2Body* b = CreateCircle(world, b2_dynamicBody, b2Vec2(1.0f, 0.0f), 0.1f);
    b2Body* c = CreateCircle(world, b2_dynamicBody, b2Vec2(2.0f, 0.0f), 0.1f);
    Join(world, a, b);
    Join(world, b, c);
    b2Joint* ac = Join(world, a, c);
    StepGame(world, 2);

    world.DestroyBody(b);

    EXPECT_EQ(JointsOf(world), (std::vector<b2Joint*>{ac}));
    EXPECT_EQ(JointsOf(a), (std::vector<b2Joint*>{ac}));
    EXPECT_EQ(JointsOf(c), (std::vector<b2Joint*>{ac}));
    // The blocks went back to the allocator in the right size: a new joint reuses them.
    EXPECT_NE(Join(world, a, c), nullptr);
    // Stepping afterwards checks the world still solves with the remaining and the reused joint.
    StepGame(world, 2);
}

// Two bodies 3 m apart with nothing between them form two islands; a joint makes them one, and
// destroying it splits them again on the next step.
TEST(b2JointTest, JoinedBodiesAreSolvedAsOneIsland) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* a = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.1f);
    b2Body* b = CreateCircle(world, b2_dynamicBody, b2Vec2(3.0f, 0.0f), 0.1f);

    StepGame(world, 1);
    EXPECT_EQ(world.GetStepStatistics().islandCount, 2);

    b2Joint* joint = Join(world, a, b);
    StepGame(world, 1);
    EXPECT_EQ(world.GetStepStatistics().islandCount, 1);

    world.DestroyJoint(joint);
    StepGame(world, 1);
    EXPECT_EQ(world.GetStepStatistics().islandCount, 2);
}

TEST(b2JointTest, JointToAnInactiveBodyIsLeftOutOfTheIsland) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* free = CreateCircle(world, b2_dynamicBody, b2Vec2(5.0f, 0.0f), 0.1f);
    b2Body* joined = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.1f);
    b2Body* inactive = CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), 0.1f);
    inactive->SetActive(false);
    Join(world, joined, inactive);

    StepGame(world, 30);

    // The joined body falls exactly as the free one: the joint was never solved.
    EXPECT_EQ(joined->GetPosition().x, 0.0f);
    EXPECT_EQ(joined->GetPosition().y, free->GetPosition().y);
    // The inactive body has not moved from where it was created.
    EXPECT_EQ(inactive->GetPosition(), b2Vec2(0.0f, 1.0f));
}

// Run once without and once with collideConnected; each pass uses a fresh world.
TEST(b2JointTest, JoinedBodiesStopCollidingUnlessTheJointAllowsIt) {
    for (const bool collideConnected : {false, true}) {
        SCOPED_TRACE(collideConnected);
        b2World world(b2Vec2(0.0f, 0.0f));
        b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
        b2Body* b = CreateBox(world, b2_dynamicBody, b2Vec2(0.9f, 0.0f), 0.5f, 0.5f);
        StepGame(world, 1);
        // The boxes start overlapping enough to make exactly one contact before any joint exists.
        ASSERT_EQ(world.GetContactCount(), 1);

        b2Joint* joint = Join(world, a, b, collideConnected);
        // Joining them makes ShouldCollide follow collideConnected at once, and after the next
        // step the contact is gone when it is false.
        EXPECT_EQ(b->ShouldCollide(a), collideConnected);
        StepGame(world, 1);
        EXPECT_EQ(world.GetContactCount(), collideConnected ? 1 : 0);

        world.DestroyJoint(joint);
        // With the joint gone the pair may collide again.
        EXPECT_TRUE(b->ShouldCollide(a));
    }
}

// A static box and a dynamic box resting on it, the two bodies the unknown-kind test joins.
class b2JointDeathTest : public testing::Test {
  protected:
    void SetUp() override {
        ground = CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 5.0f, 0.5f);
        box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.99f), 0.5f, 0.5f);
    }

    b2World world{b2Vec2(0.0f, -10.0f)};
    b2Body* ground = nullptr;
    b2Body* box = nullptr;
};

// A bare b2JointDef and a type cast from an integer are both refused with the same message as any
// kind outside b2JointType.
TEST_F(b2JointDeathTest, AJointOfUnknownKindCannotBeMadeOrFreed) {
    b2JointDef def;
    def.bodyA = ground;
    def.bodyB = box;
    const std::string mistake = MistakeRegex("a joint's type must be one of b2JointType's kinds");
    EXPECT_DEATH(world.CreateJoint(&def), mistake);
    def.type = static_cast<b2JointType>(10);
    EXPECT_DEATH(world.CreateJoint(&def), mistake);

    b2RevoluteJointDef revolute;
    revolute.Initialize(ground, box, b2Vec2(0.0f, 0.5f));
    b2Joint* joint = world.CreateJoint(&revolute);
    // b2JointInspector changes the type of a live joint so DestroyJoint meets an unknown kind; the
    // type is put back afterwards so the world can still destroy this joint when the fixture ends.
    b2JointInspector::SetType(joint, e_unknownJoint);
    EXPECT_DEATH(world.DestroyJoint(joint), mistake);
    b2JointInspector::SetType(joint, e_revoluteJoint);
}

// A definition of the kind between two boxes, with one value spoiled by the caller.
template <typename Def>
std::function<void(b2World&)> Spoiled(std::function<void(Def&)> spoil) {
    // Each call makes two new dynamic boxes in the given world and sets them as bodyA and bodyB
    // before spoil runs, so a spoil may overwrite the bodies as well as any other value;
    // CreateJoint is expected to stop on it.
    return [spoil](b2World& world) {
        Def def;
        def.bodyA = CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f, 2.0f), 0.5f, 0.5f);
        def.bodyB = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 2.0f), 0.5f, 0.5f);
        spoil(def);
        world.CreateJoint(&def);
    };
}

// The three ways a definition of the kind can miss its two bodies.
template <typename Def>
std::vector<std::function<void(b2World&)>> WithoutTwoBodies() {
    // The three cases: bodyB equal to bodyA, a null bodyA and a null bodyB.
    return {Spoiled<Def>([](auto& d) { d.bodyB = d.bodyA; }),
            Spoiled<Def>([](auto& d) { d.bodyA = nullptr; }),
            Spoiled<Def>([](auto& d) { d.bodyB = nullptr; })};
}

// Every kind refuses a body joined to itself, which would make the solvers divide by zero, and a
// missing body, before it reads either.
TEST(b2JointCreationDeathTest, EveryKindRefusesABodyJoinedToItselfOrToNothing) {
    // Nine kinds, each with its three cases, for 27 death cases in all.
    const std::pair<const char*, std::vector<std::function<void(b2World&)>>> kinds[] = {
        {"revolute", WithoutTwoBodies<b2RevoluteJointDef>()},
        {"prismatic", WithoutTwoBodies<b2PrismaticJointDef>()},
        {"distance", WithoutTwoBodies<b2DistanceJointDef>()},
        {"pulley", WithoutTwoBodies<b2PulleyJointDef>()},
        {"mouse", WithoutTwoBodies<b2MouseJointDef>()},
        {"gear", WithoutTwoBodies<b2GearJointDef>()},
        {"line", WithoutTwoBodies<b2LineJointDef>()},
        {"weld", WithoutTwoBodies<b2WeldJointDef>()},
        {"friction", WithoutTwoBodies<b2FrictionJointDef>()},
    };
    for (const auto& [kind, makes] : kinds) {
        for (size_t i = 0; i < makes.size(); ++i) {
            b2World world(b2Vec2(0.0f, -10.0f));
            // Each case gets its own world, and the kind and case index are printed when a case
            // does not die as expected.
            EXPECT_DEATH(makes[i](world),
                         MistakeRegex("a joint must join two bodies, not a body with itself"))
                << kind << ", case " << i;
        }
    }
}

// A gear between two wheels hinged to static ground, with one value spoiled by the caller.
std::function<void(b2World&)> SpoiledGear(std::function<void(b2World&, b2GearJointDef&)> spoil) {
    // Two boxes are each hinged to static ground at their own position and the gear of ratio 1
    // couples the two hinges, a setup CreateJoint accepts; spoil gets the world too, so a case can
    // add bodies or joints before the gear is made.
    return [spoil](b2World& world) {
        b2Body* ground = CreateGround(world);
        b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f, 2.0f), 0.5f, 0.5f);
        b2Body* b = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 2.0f), 0.5f, 0.5f);
        b2RevoluteJointDef hingeA;
        hingeA.Initialize(ground, a, a->GetPosition());
        b2RevoluteJointDef hingeB;
        hingeB.Initialize(ground, b, b->GetPosition());
        b2GearJointDef gear;
        gear.Initialize(world.CreateJoint(&hingeA), world.CreateJoint(&hingeB), 1.0f);
        spoil(world, gear);
        world.CreateJoint(&gear);
    };
}

// Values the solvers cannot work with stop where the joint is made, not in a later step.
TEST(b2JointCreationDeathTest, ValuesTheSolversCannotWorkWithAreRefused) {
    constexpr char k_anchors[] = "a joint's anchors must be finite and inside the world";
    constexpr char k_settings[] = "a joint's settings must be finite";
    // An infinite prismatic axis is refused with k_settings below, not k_axis, so finiteness is
    // checked before the unit length.
    constexpr char k_axis[] = "a prismatic or line joint's axis must be a unit vector";
    constexpr char k_friction[] =
        "a friction joint's maximum force and torque must be finite and not negative";
    constexpr char k_coupled[] = "a gear joint must couple two revolute or prismatic joints";
    // A hinge of a new box at x to the body.
    const auto hingeTo = [](b2World& world, b2Body* body, float32 x) {
        b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(x, 2.0f), 0.5f, 0.5f);
        b2RevoluteJointDef hinge;
        hinge.Initialize(body, box, box->GetPosition());
        return world.CreateJoint(&hinge);
    };
    struct Case {
        const char* what;
        std::function<void(b2World&)> make;
        const char* mistake;
    };
    const Case cases[] = {
        {"revolute anchor at infinity",
         Spoiled<b2RevoluteJointDef>([](auto& d) { d.localAnchorA.Set(INFINITY, 0.0f); }),
         k_anchors},
        {"revolute lower limit",
         Spoiled<b2RevoluteJointDef>([](auto& d) { d.lowerAngle = -INFINITY; }), k_settings},
        {"revolute motor speed", Spoiled<b2RevoluteJointDef>([](auto& d) { d.motorSpeed = NAN; }),
         k_settings},
        {"revolute motor torque",
         Spoiled<b2RevoluteJointDef>([](auto& d) { d.maxMotorTorque = INFINITY; }), k_settings},
        {"prismatic anchor outside the world", Spoiled<b2PrismaticJointDef>([](auto& d) {
             // Twice b2_maxCoordinate lies outside the world, so a finite anchor is still refused.
             d.localAnchorB.Set(0.0f, 2.0f * b2_maxCoordinate);
         }),
         k_anchors},
        {"prismatic axis",
         Spoiled<b2PrismaticJointDef>([](auto& d) { d.localAxis1.Set(INFINITY, 0.0f); }),
         k_settings},
        {"prismatic upper limit",
         Spoiled<b2PrismaticJointDef>([](auto& d) { d.upperTranslation = INFINITY; }), k_settings},
        {"prismatic reference angle",
         Spoiled<b2PrismaticJointDef>([](auto& d) { d.referenceAngle = NAN; }), k_settings},
        {"line motor force", Spoiled<b2LineJointDef>([](auto& d) { d.maxMotorForce = INFINITY; }),
         k_settings},
        {"distance anchor NaN",
         Spoiled<b2DistanceJointDef>([](auto& d) { d.localAnchorB.Set(NAN, 0.0f); }), k_anchors},
        {"distance length", Spoiled<b2DistanceJointDef>([](auto& d) { d.length = INFINITY; }),
         k_settings},
        {"distance frequency",
         Spoiled<b2DistanceJointDef>([](auto& d) { d.frequencyHz = INFINITY; }), k_settings},
        {"pulley ground at infinity",
         Spoiled<b2PulleyJointDef>([](auto& d) { d.groundAnchorB.Set(0.0f, INFINITY); }),
         k_anchors},
        {"pulley ratio", Spoiled<b2PulleyJointDef>([](auto& d) { d.ratio = INFINITY; }),
         k_settings},
        {"pulley rope length", Spoiled<b2PulleyJointDef>([](auto& d) { d.maxLengthA = INFINITY; }),
         k_settings},
        {"weld reference angle",
         Spoiled<b2WeldJointDef>([](auto& d) { d.referenceAngle = -INFINITY; }), k_settings},
        {"friction anchor at infinity",
         Spoiled<b2FrictionJointDef>([](auto& d) { d.localAnchorA.Set(-INFINITY, 0.0f); }),
         k_anchors},
        {"mouse target outside the world",
         Spoiled<b2MouseJointDef>([](auto& d) { d.target.Set(1.5f * b2_maxCoordinate, 0.0f); }),
         k_anchors},
        {"gear ratio", SpoiledGear([](b2World&, b2GearJointDef& d) { d.ratio = INFINITY; }),
         k_settings},
        {"prismatic axis of 1e30",
         Spoiled<b2PrismaticJointDef>([](auto& d) { d.localAxis1.Set(1.0e30f, 0.0f); }), k_axis},
        {"prismatic axis of length 2",
         Spoiled<b2PrismaticJointDef>([](auto& d) { d.localAxis1.Set(0.0f, 2.0f); }), k_axis},
        {"line axis of 0", Spoiled<b2LineJointDef>([](auto& d) { d.localAxisA.SetZero(); }),
         k_axis},
        {"line axis of (1, 1)", Spoiled<b2LineJointDef>([](auto& d) { d.localAxisA.Set(1, 1); }),
         k_axis},
        {"negative friction force",
         Spoiled<b2FrictionJointDef>([](auto& d) { d.maxForce = -1.0f; }), k_friction},
        {"NaN friction torque", Spoiled<b2FrictionJointDef>([](auto& d) { d.maxTorque = NAN; }),
         k_friction},
        {"infinite friction torque",
         Spoiled<b2FrictionJointDef>([](auto& d) { d.maxTorque = INFINITY; }), k_friction},
        {"negative mouse damping", Spoiled<b2MouseJointDef>([](auto& d) {
             // The force is set inside 0 to b2_maxMouseForce so the expected mistake is the
             // damping ratio's.
             d.maxForce = 100.0f;
             d.dampingRatio = -0.7f;
         }),
         "a mouse joint's damping ratio must be finite and not negative"},
        {"gear of no joint", SpoiledGear([](b2World&, b2GearJointDef& d) { d.joint2 = nullptr; }),
         k_coupled},
        {"gear of a distance joint", SpoiledGear([](b2World& world, b2GearJointDef& d) {
             // A distance joint between the gear's own bodies, which is neither revolute nor
             // prismatic.
             b2DistanceJointDef rod;
             rod.Initialize(d.bodyA, d.bodyB, d.bodyA->GetPosition(), d.bodyB->GetPosition());
             d.joint2 = world.CreateJoint(&rod);
         }),
         k_coupled},
        {"gear of a hinge to a moving body", SpoiledGear([=](b2World& world, b2GearJointDef& d) {
             // joint2 now hinges a new box to the dynamic bodyB, and the gear's bodyB follows it
             // to that new box, so only the rule that bodies A be static is broken.
             d.joint2 = hingeTo(world, d.bodyB, 3.0f);
             d.bodyB = d.joint2->GetBodyB();
         }),
         "the joints a gear joint couples must hold their bodies B to static bodies A"},
        {"gear joining other bodies", SpoiledGear([](b2World& world, b2GearJointDef& d) {
             // An unrelated box replaces bodyB, so it is no longer the body B of joint2.
             d.bodyB = CreateBox(world, b2_dynamicBody, b2Vec2(3.0f, 2.0f), 0.5f, 0.5f);
         }),
         "a gear joint must join the bodies B of the joints it couples"},
    };
    // Each case runs in its own world, so one case's bodies never meet another's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2World world(b2Vec2(0.0f, -10.0f));
        EXPECT_DEATH(c.make(world), MistakeRegex(c.mistake));
    }
}

// A spring without stiffness, one so stiff that its terms overflow, and a pull bound the solver
// cannot keep stop where the joint is made.
TEST(b2JointCreationDeathTest, SpringsAndPullsTheSolversCannotKeepAreRefused) {
    // Zero, negative, NaN and too large frequencies of a mouse joint all give this one message.
    constexpr char k_mouseFrequency[] =
        "a mouse joint's frequency must be above 0 and at most b2_maxSpringFrequency";
    constexpr char k_mouseForce[] =
        "a mouse joint's maximum force must lie between 0 and b2_maxMouseForce";
    constexpr char k_distanceFrequency[] =
        "a distance joint's frequency must be at most b2_maxSpringFrequency";
    // Builds a mouse definition with the given frequency and force and nothing else changed.
    const auto mouse = [](float32 frequencyHz, float32 maxForce) {
        return Spoiled<b2MouseJointDef>([=](auto& d) {
            d.frequencyHz = frequencyHz;
            d.maxForce = maxForce;
        });
    };
    // Only frequencies above the bound are tried for the distance joint.
    const auto distance = [](float32 frequencyHz) {
        return Spoiled<b2DistanceJointDef>([=](auto& d) { d.frequencyHz = frequencyHz; });
    };
    struct Case {
        const char* what;
        std::function<void(b2World&)> make;
        const char* mistake;
    };
    const Case cases[] = {
        {"mouse of 0 Hz", mouse(0.0f, 100.0f), k_mouseFrequency},
        {"mouse of negative frequency", mouse(-5.0f, 100.0f), k_mouseFrequency},
        {"mouse of NaN frequency", mouse(NAN, 100.0f), k_mouseFrequency},
        {"mouse of 1e30 Hz", mouse(1.0e30f, 100.0f), k_mouseFrequency},
        {"mouse just above the frequency bound", mouse(2.0f * b2_maxSpringFrequency, 100.0f),
         k_mouseFrequency},
        {"mouse force of FLT_MAX", mouse(5.0f, FLT_MAX), k_mouseForce},
        {"mouse force just above its bound", mouse(5.0f, 2.0f * b2_maxMouseForce), k_mouseForce},
        {"infinite mouse force", mouse(5.0f, INFINITY), k_mouseForce},
        {"NaN mouse force", mouse(5.0f, NAN), k_mouseForce},
        {"negative mouse force", mouse(5.0f, -1.0f), k_mouseForce},
        {"distance of 1e30 Hz", distance(1.0e30f), k_distanceFrequency},
        {"distance just above the frequency bound", distance(2.0f * b2_maxSpringFrequency),
         k_distanceFrequency},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2World world(b2Vec2(0.0f, -10.0f));
        EXPECT_DEATH(c.make(world), MistakeRegex(c.mistake));
    }
}

// A reference angle past b2_maxReferenceAngle stops where the joint is made: the weld and the
// prismatic joint turn their body back through the whole angle at once, and from 1e38 rad that
// turns both bodies, the static ground included, into NaN.
TEST(b2JointCreationDeathTest, ReferenceAnglesPastTheirBoundAreRefused) {
    // The same bound holds for the weld, the prismatic and the revolute joint, down to -FLT_MAX.
    const auto weld = [](float32 angle) {
        return Spoiled<b2WeldJointDef>([=](auto& d) { d.referenceAngle = angle; });
    };
    struct Case {
        const char* what;
        std::function<void(b2World&)> make;
    };
    const Case cases[] = {
        {"weld of 1e38 rad", weld(1.0e38f)},
        {"weld of -4.6e33 rad", weld(-4.6e33f)},
        {"weld just past the bound", weld(2.0f * b2_maxReferenceAngle)},
        {"prismatic of 1e38 rad",
         Spoiled<b2PrismaticJointDef>([](auto& d) { d.referenceAngle = 1.0e38f; })},
        {"prismatic just past the bound", Spoiled<b2PrismaticJointDef>([](auto& d) {
             d.referenceAngle = -2.0f * b2_maxReferenceAngle;
         })},
        {"revolute of -FLT_MAX rad",
         Spoiled<b2RevoluteJointDef>([](auto& d) { d.referenceAngle = -FLT_MAX; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2World world(b2Vec2(0.0f, -10.0f));
        EXPECT_DEATH(c.make(world), MistakeRegex("a joint's reference angle must be at most "
                                                 "b2_maxReferenceAngle in size"));
    }
}

// The joints of a body hung 2 m from the ground's anchor, each holding the point and the angle
// at once: revolute and prismatic joints with their limits shut.
struct HeldJoint {
    // The kind's name, used in the trace.
    const char* what;
    // Makes the joint between ground and body with the given reference angle, anchored at the
    // world origin while the body sits at (2, 0).
    std::function<void(b2World&, b2Body*, b2Body*, float32)> join;
};

std::vector<HeldJoint> HeldJoints() {
    return {
        {"weld",
         [](b2World& world, b2Body* ground, b2Body* body, float32 referenceAngle) {
             b2WeldJointDef def;
             def.Initialize(ground, body, b2Vec2(0.0f, 0.0f));
             def.referenceAngle = referenceAngle;
             world.CreateJoint(&def);
         }},
        {"revolute",
         [](b2World& world, b2Body* ground, b2Body* body, float32 referenceAngle) {
             b2RevoluteJointDef def;
             def.Initialize(ground, body, b2Vec2(0.0f, 0.0f));
             def.referenceAngle = referenceAngle;
             def.enableLimit = true;
             world.CreateJoint(&def);
         }},
        {"prismatic",
         [](b2World& world, b2Body* ground, b2Body* body, float32 referenceAngle) {
             b2PrismaticJointDef def;
             def.Initialize(ground, body, b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f));
             def.referenceAngle = referenceAngle;
             def.enableLimit = true;
             world.CreateJoint(&def);
         }},
    };
}

// True only when position, angle and both velocities are finite.
bool IsFinite(const b2Body* body) {
    return body->GetPosition().IsValid() && std::isfinite(body->GetAngle()) &&
           body->GetLinearVelocity().IsValid() && std::isfinite(body->GetAngularVelocity());
}

// At the bound a reference angle still steps to finite results, and the ground stays put.
TEST(b2JointTest, ReferenceAnglesAtTheirBoundStayFinite) {
    // Each of the three joints at both +b2_maxReferenceAngle and -b2_maxReferenceAngle, each in a
    // fresh world.
    for (const HeldJoint& joint : HeldJoints()) {
        for (const float32 angle : {b2_maxReferenceAngle, -b2_maxReferenceAngle}) {
            SCOPED_TRACE(testing::Message() << joint.what << " at " << angle);
            b2World world(b2Vec2(0.0f, -10.0f));
            b2Body* ground = CreateGround(world);
            b2Body* body = CreateBox(world, b2_dynamicBody, b2Vec2(2.0f, 0.0f), 0.5f, 0.5f);
            joint.join(world, ground, body, angle);

            StepGame(world, 60);

            EXPECT_TRUE(IsFinite(body));
            // Exact equality: any push on the static ground, however small, would move it off (0,
            // 0).
            EXPECT_EQ(ground->GetPosition(), b2Vec2(0.0f, 0.0f));
            EXPECT_EQ(ground->GetAngle(), 0.0f);
        }
    }
}

// A body so light that the joint's effective-mass matrix overflows (its inverse mass and inertia
// near 1e20 and up, its anchor 2 m off) is one the joint cannot solve for: the joint lets go of
// it for the step instead of turning both bodies, the static ground included, into NaN.
TEST(b2JointTest, BodiesTooLightForTheJointsMassMatrixAreLetGo) {
    for (const HeldJoint& joint : HeldJoints()) {
        // On the 1 m by 1 m box a density of 1e-20 gives a mass of 1e-20 kg and an inverse mass of
        // 1e20, and 1e-30 gives 1e30, which is why the trace names the density as kilograms.
        for (const float32 mass : {1.0e-20f, 1.0e-30f}) {
            SCOPED_TRACE(testing::Message() << joint.what << " of " << mass << " kg");
            b2World world(b2Vec2(0.0f, -10.0f));
            b2Body* ground = CreateGround(world);
            // 1 m by 1 m.
            b2Body* body = CreateBox(world, b2_dynamicBody, b2Vec2(2.0f, 0.0f), 0.5f, 0.5f,
                                     physics_test::WithDensity(mass));
            joint.join(world, ground, body, 0.0f);

            StepGame(world, 60);

            EXPECT_TRUE(IsFinite(body));
            EXPECT_EQ(ground->GetPosition(), b2Vec2(0.0f, 0.0f));
            EXPECT_EQ(ground->GetAngle(), 0.0f);
        }
    }
}

// At their bounds a spring and a pull still step to finite results: the bounds keep what the
// solvers can work with.
TEST(b2JointTest, SpringsAndPullsAtTheirBoundsStayFinite) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* ground = CreateGround(world);
    b2Body* dragged = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 2.0f), 0.5f, 0.5f);
    b2MouseJointDef mouse;
    mouse.bodyA = ground;
    mouse.bodyB = dragged;
    // The mouse is made with a target near the box at the highest frequency and force the bounds
    // allow.
    mouse.target = b2Vec2(0.2f, 2.0f);
    mouse.frequencyHz = b2_maxSpringFrequency;
    mouse.maxForce = b2_maxMouseForce;
    // The target is then moved 1000 m away, so the pull runs at its force bound for all 60 steps.
    static_cast<b2MouseJoint*>(world.CreateJoint(&mouse))->SetTarget(b2Vec2(1.0e3f, 0.0f));

    b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f, 5.0f), 0.5f, 0.5f);
    b2Body* b = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 5.0f), 0.5f, 0.5f);
    b2DistanceJointDef spring;
    // Initialize takes the rest length from the two anchors, 2.5 m here, with b's anchor 0.5 m off
    // its centre.
    spring.Initialize(a, b, a->GetWorldCenter(), b->GetWorldCenter() + b2Vec2(0.5f, 0.0f));
    spring.frequencyHz = b2_maxSpringFrequency;
    spring.dampingRatio = 0.5f;
    world.CreateJoint(&spring);

    StepGame(world, 60);

    for (const b2Body* body : {dragged, a, b}) {
        EXPECT_TRUE(body->GetPosition().IsValid());
        EXPECT_TRUE(body->GetLinearVelocity().IsValid());
        EXPECT_TRUE(std::isfinite(body->GetAngularVelocity()));
    }
    // Past 10 m shows the pull stayed in effect at its bounds, not only finite.
    EXPECT_GT(dragged->GetPosition().x, 10.0f);
}

}  // namespace
