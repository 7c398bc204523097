#include "Box2D/Dynamics/b2World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "../assertion_regex.h"
#include "Box2D/Dynamics/Joints/b2GearJoint.h"
#include "Box2D/Dynamics/Joints/b2MouseJoint.h"
#include "Box2D/Dynamics/Joints/b2PulleyJoint.h"
#include "Box2D/Dynamics/Joints/b2RevoluteJoint.h"
#include "world_builders.h"

namespace {

using physics_test::BoxSettings;
using physics_test::CreateBox;
using physics_test::CreateParticle;
using physics_test::k_dt;
using physics_test::RecordingListener;

TEST(b2WorldTest, BodiesAreListedNewestFirst) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    b2Body* first = world.CreateBody(&def);
    b2Body* second = world.CreateBody(&def);
    EXPECT_EQ(world.GetBodyList(), second);
    EXPECT_EQ(second->GetNext(), first);
    EXPECT_EQ(world.GetBodyCount(), 2);

    world.DestroyBody(second);
    EXPECT_EQ(world.GetBodyList(), first);
    EXPECT_EQ(world.GetBodyCount(), 1);
}

TEST(b2WorldTest, ParticleGetsAFreshZeroedRecordWhateverBlockItReuses) {
    b2World world(b2Vec2(0.0f, -10.0f));
    int gameRecord = 0;
    b2BodyDef def;
    def.type = b2_sphBody;
    def.userData = &gameRecord;
    b2Body* first = world.CreateBody(&def);
    const b2SphData* record = first->GetSphData();
    ASSERT_NE(static_cast<const void*>(record), &gameRecord);
    // Fill every word, the game's bookkeeping included, past the setter's checks.
    std::memset(static_cast<void*>(const_cast<b2SphData*>(record)), 0xAB, sizeof(b2SphData));
    world.DestroyBody(first);

    // The freed record is the next block of its size: the new particle gets it back, zeroed.
    b2Body* second = world.CreateBody(&def);
    ASSERT_EQ(second->GetSphData(), record);
    EXPECT_EQ(record->pressure, 0.0f);
    EXPECT_EQ(record->restDensity, 0.0f);
    EXPECT_EQ(record->stiffness, 0.0f);
    EXPECT_EQ(record->viscosity, 0.0f);
    EXPECT_EQ(record->emitterData, nullptr);
    EXPECT_EQ(record->source, nullptr);
    EXPECT_EQ(record->flags, 0u);
}

TEST(b2WorldTest, ParticleRecordGoesBackEvenWhenTheParticleWasMadeStatic) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    const b2SphData* record = particle->GetSphData();
    // Half of the game's reuse path: the body is static when it is destroyed.
    particle->SetType(b2_staticBody);
    world.DestroyBody(particle);

    // The record's block was freed: it is the next one of its size.
    EXPECT_EQ(CreateParticle(world, b2Vec2(0.0f, 0.0f))->GetSphData(), record);
}

TEST(b2WorldTest, DestroyingABodyEndsItsTouchingContacts) {
    b2World world(b2Vec2(0.0f, -10.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 5.0f, 0.5f);
    CreateBox(world, b2_staticBody, b2Vec2(2.0f, 0.0f), 0.5f, 5.0f);
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(1.0f, 0.99f), 0.5f, 0.5f);
    world.Step(k_dt, 3, 3);
    ASSERT_EQ(listener.Count("Begin"), 2);

    world.DestroyBody(box);

    EXPECT_EQ(listener.Count("End"), 2);
    EXPECT_EQ(world.GetContactCount(), 0);
    EXPECT_EQ(world.GetProxyCount(), 2);
}

TEST(b2WorldTest, WorldOfStaticBodiesSolvesNoIsland) {
    b2World world(b2Vec2(0.0f, -10.0f));
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 1.0f, 1.0f);
    CreateBox(world, b2_staticBody, b2Vec2(0.5f, 0.5f), 1.0f, 1.0f);
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetStepStatistics().islandCount, 0);
    EXPECT_EQ(world.GetContactCount(), 0);
}

TEST(b2WorldTest, ZeroStepOnlyUpdatesContacts) {
    b2World world(b2Vec2(0.0f, -10.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 5.0f, 0.5f);
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.99f), 0.5f, 0.5f);

    world.Step(0.0f, 3, 3);

    EXPECT_EQ(listener.Count("Begin"), 1);
    EXPECT_EQ(listener.Count("PostSolve"), 0);
    EXPECT_EQ(world.GetStepStatistics().islandCount, 0);
    EXPECT_EQ(box->GetPosition(), b2Vec2(0.0f, 0.99f));
    EXPECT_EQ(box->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

// Turns off, in PreSolve, every contact with one fixture, and counts the PreSolve calls of each
// contact.
class DisablingListener : public RecordingListener {
  public:
    explicit DisablingListener(const b2Fixture* ignored) : ignored_(ignored) {}

    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {
        RecordingListener::PreSolve(contact, oldManifold);
        if (contact->GetFixtureA() == ignored_ || contact->GetFixtureB() == ignored_) {
            contact->SetEnabled(false);
        }
    }

    int PreSolvesWith(const b2Fixture* fixture) const {
        int count = 0;
        for (const Call& call : calls) {
            const bool involves =
                call.contact->GetFixtureA() == fixture || call.contact->GetFixtureB() == fixture;
            count += call.kind == "PreSolve" && involves ? 1 : 0;
        }
        return count;
    }

  private:
    const b2Fixture* ignored_;
};

// A fast box sweeps through a wall whose contacts the listener turns off and stops at the wall
// behind it: the impact with the second wall is the body's one impact of the step, and its
// contact is updated (and PreSolve called) once.
TEST(b2WorldTest, ImpactWithATurnedOffContactGivesWayToTheNextImpactOnly) {
    b2World world(b2Vec2(0.0f, 0.0f));
    const b2Fixture* ignoredWall =
        CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 0.05f, 1.0f)->GetFixtureList();
    const b2Fixture* wall =
        CreateBox(world, b2_staticBody, b2Vec2(0.3f, 0.0f), 0.05f, 1.0f)->GetFixtureList();
    DisablingListener listener(ignoredWall);
    world.SetContactListener(&listener);
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f, 0.0f), 0.02f, 0.02f);
    box->SetLinearVelocity(b2Vec2(100.0f, 0.0f));

    world.Step(k_dt, 3, 3);

    EXPECT_EQ(world.GetStepStatistics().toiEventCount, 1);
    EXPECT_EQ(listener.PreSolvesWith(ignoredWall), 1);
    EXPECT_EQ(listener.PreSolvesWith(wall), 1);
    EXPECT_GT(box->GetPosition().x, 0.05f);
    EXPECT_LT(box->GetPosition().x, 0.25f - 0.02f);
}

class CollectingQuery : public b2QueryCallback {
  public:
    explicit CollectingQuery(int limit) : limit_(limit) {}
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return static_cast<int>(found.size()) < limit_;
    }
    std::vector<b2Fixture*> found;

  private:
    int limit_;
};

TEST(b2WorldTest, QueryReportsFixturesWhoseFatBoxesOverlapUntilTold) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* a = CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 1.0f, 1.0f);
    b2Body* b = CreateBox(world, b2_staticBody, b2Vec2(1.5f, 0.0f), 1.0f, 1.0f);
    CreateBox(world, b2_staticBody, b2Vec2(10.0f, 0.0f), 1.0f, 1.0f);

    b2AABB box;
    box.lowerBound.Set(0.5f, -0.1f);
    box.upperBound.Set(0.6f, 0.1f);
    CollectingQuery all(10);
    world.QueryAABB(&all, box);
    ASSERT_EQ(all.found.size(), 2u);
    EXPECT_TRUE((all.found[0] == a->GetFixtureList() && all.found[1] == b->GetFixtureList()) ||
                (all.found[0] == b->GetFixtureList() && all.found[1] == a->GetFixtureList()));

    // Within the fat margin of 0.02 beyond the skin.
    box.lowerBound.Set(1.025f, -0.1f);
    box.upperBound.Set(1.025f, 0.1f);
    CollectingQuery first(1);
    world.QueryAABB(&first, box);
    EXPECT_EQ(first.found.size(), 1u);
}

// Runs a scene of boxes, circles and liquid on a tilted ramp and hashes every body's pose bits.
std::uint64_t RunScenarioAndHash() {
    b2World world(b2Vec2(0.0f, -9.81f));
    world.SetAutoClearForces(true);
    b2PolygonShape ramp;
    ramp.SetAsBox(2.0f, 0.1f, b2Vec2(0.0f, 0.0f), -0.3f);
    b2BodyDef groundDef;
    world.CreateBody(&groundDef)->CreateFixture(&ramp, 0.0f);
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -1.0f), 4.0f, 0.1f);
    for (int i = 0; i < 6; ++i) {
        CreateBox(world, b2_dynamicBody, b2Vec2(-1.0f + 0.3f * i, 1.0f + 0.1f * i), 0.1f, 0.1f);
        physics_test::CreateCircle(world, b2_dynamicBody, b2Vec2(-1.2f + 0.3f * i, 1.5f), 0.08f);
    }
    for (int i = 0; i < 40; ++i) {
        CreateParticle(world, b2Vec2(-0.5f + 0.021f * (i % 10), 2.0f + 0.021f * (i / 10)));
    }
    for (int step = 0; step < 240; ++step) {
        world.Step(k_dt, 3, 3);
    }

    std::uint64_t hash = 1469598103934665603ull;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        for (float32 value : {b->GetPosition().x, b->GetPosition().y, b->GetAngle()}) {
            std::uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

TEST(b2WorldTest, SameScenarioGivesBitIdenticalPositions) {
    EXPECT_EQ(RunScenarioAndHash(), RunScenarioAndHash());
}

// Calls an action from inside BeginContact, where the world is locked.
class ActingListener : public b2ContactListener {
  public:
    explicit ActingListener(std::function<void()> action) : action_(std::move(action)) {}
    void BeginContact(b2Contact*) override { action_(); }

  private:
    std::function<void()> action_;
};

// Queues a body for destruction at the first BeginContact, and calls an action from every
// EndContact: those the step reports as it destroys the queued body.
class QueuingListener : public b2ContactListener {
  public:
    QueuingListener(b2Body* doomed, std::function<void()> action)
        : doomed_(doomed), action_(std::move(action)) {}
    void BeginContact(b2Contact*) override {
        if (!queued_) {
            queued_ = true;
            doomed_->GetWorld()->DestroyBodyAfterStep(doomed_);
        }
    }
    void EndContact(b2Contact*) override { action_(); }

  private:
    b2Body* doomed_;
    std::function<void()> action_;
    bool queued_ = false;
};

constexpr char k_foreignBody[] = "a body must belong to the world that destroys it";
constexpr char k_coupledJoint[] = "a gear joint must be destroyed before the joints it couples";

// Hinges body b to body a at a's position.
b2Joint* Hinge(b2World& world, b2Body* a, b2Body* b) {
    b2RevoluteJointDef def;
    def.Initialize(a, b, a->GetPosition());
    return world.CreateJoint(&def);
}

// Two wheels far to the left, hinged to the static ground and geared together. The world lists
// the gear first, then the second hinge.
void GearTwoWheels(b2World& world, b2Body* ground) {
    b2Joint* hinges[2];
    for (int i = 0; i < 2; ++i) {
        const b2Vec2 axle(-10.0f - 2.0f * static_cast<float32>(i), 5.0f);
        b2Body* wheel = physics_test::CreateCircle(world, b2_dynamicBody, axle, 0.5f);
        b2RevoluteJointDef hinge;
        hinge.Initialize(ground, wheel, axle);
        hinges[i] = world.CreateJoint(&hinge);
    }
    b2GearJointDef gear;
    gear.Initialize(hinges[0], hinges[1], 2.0f);
    world.CreateJoint(&gear);
}

class b2WorldDeathTest : public testing::Test {
  protected:
    // A box that lands on the ground in the first step.
    void SetUp() override {
        ground = CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 5.0f, 0.5f);
        box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.99f), 0.5f, 0.5f);
    }

    void StepActing(std::function<void()> action) {
        ActingListener listener(std::move(action));
        world.SetContactListener(&listener);
        world.Step(k_dt, 3, 3);
    }

    // The box, queued as it lands, is destroyed at the end of the step, which ends its contact
    // with the ground: the action runs from that EndContact.
    void StepDestroyingTheBoxActing(std::function<void()> action) {
        QueuingListener listener(box, std::move(action));
        world.SetContactListener(&listener);
        world.Step(k_dt, 3, 3);
    }

    b2World world{b2Vec2(0.0f, -10.0f)};
    b2Body* ground = nullptr;
    b2Body* box = nullptr;
};

// The step walks the bodies, fixtures, joints, contacts and proxies, and values it took from
// them, that a change would alter: every call that changes the world is refused inside it, with
// the reason, from a listener as here.
TEST_F(b2WorldDeathTest, EveryChangeInsideACallbackIsRefused) {
    b2Body* particle = CreateParticle(world, b2Vec2(20.0f, 0.0f));
    b2Body* held = CreateBox(world, b2_dynamicBody, b2Vec2(-20.0f, 0.0f), 0.5f, 0.5f);
    b2MouseJointDef pull;
    pull.bodyA = ground;
    pull.bodyB = held;
    pull.target = held->GetPosition();
    pull.maxForce = 100.0f;
    auto* mouse = static_cast<b2MouseJoint*>(world.CreateJoint(&pull));
    b2Fixture* fixture = box->GetFixtureList();
    b2BodyDef bodyDef;
    b2CircleShape circle;
    circle.m_radius = 0.1f;

    struct Case {
        const char* call;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"b2World::Step", [&] { world.Step(k_dt, 3, 3); }},
        {"b2World::SetContactListener", [&] { world.SetContactListener(nullptr); }},
        {"b2World::SetAutoClearForces", [&] { world.SetAutoClearForces(true); }},
        {"b2World::CreateBody", [&] { world.CreateBody(&bodyDef); }},
        {"b2World::DestroyBody", [&] { world.DestroyBody(box); }},
        {"b2World::CreateJoint", [&] { world.CreateJoint(&pull); }},
        {"b2World::DestroyJoint", [&] { world.DestroyJoint(mouse); }},
        {"b2Body::CreateFixture", [&] { box->CreateFixture(&circle, 1.0f); }},
        {"b2Body::ResetMassData", [&] { box->ResetMassData(); }},
        {"b2Body::SetType", [&] { box->SetType(b2_staticBody); }},
        {"b2Body::SetType to its own type", [&] { box->SetType(b2_dynamicBody); }},
        {"b2Body::SetActive", [&] { box->SetActive(false); }},
        {"b2Body::SetAwake", [&] { box->SetAwake(false); }},
        {"b2Body::SetTransform", [&] { box->SetTransform(b2Vec2(0.0f, 5.0f), 0.0f); }},
        {"b2Body::SetLinearVelocity", [&] { box->SetLinearVelocity(b2Vec2(1.0f, 0.0f)); }},
        {"b2Body::SetAngularVelocity", [&] { box->SetAngularVelocity(1.0f); }},
        {"b2Body::ApplyForce", [&] { box->ApplyForce(b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 1.0f)); }},
        {"b2Body::ApplyLinearImpulse",
         [&] { box->ApplyLinearImpulse(b2Vec2(1.0f, 0.0f), b2Vec2(0.0f, 1.0f)); }},
        {"b2Body::SetSphData", [&] { particle->SetSphData(*particle->GetSphData()); }},
        {"b2Fixture::SetSensor", [&] { fixture->SetSensor(true); }},
        {"b2Fixture::SetFilterData", [&] { fixture->SetFilterData(b2Filter()); }},
        {"b2Fixture::SetDensity", [&] { fixture->SetDensity(2.0f); }},
        {"b2Fixture::SetFriction", [&] { fixture->SetFriction(0.5f); }},
        {"b2Fixture::SetRestitution", [&] { fixture->SetRestitution(0.5f); }},
        {"b2MouseJoint::SetTarget", [&] { mouse->SetTarget(b2Vec2(-20.0f, 1.0f)); }},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(StepActing(c.act),
                     MistakeRegex("a world must not be changed during its step or a callback"))
            << c.call;
    }
}

// From a listener the body lives to the end of the step; destroyed outside one, at once.
TEST_F(b2WorldDeathTest, DestroyingAfterStepWaitsForTheRunningStepToEnd) {
    int bodiesInsideTheStep = 0;
    StepActing([&] {
        if (bodiesInsideTheStep == 0) {
            world.DestroyBodyAfterStep(box);
            bodiesInsideTheStep = world.GetBodyCount();
        }
    });
    EXPECT_EQ(bodiesInsideTheStep, 2);
    EXPECT_EQ(world.GetBodyCount(), 1);
    EXPECT_EQ(world.GetContactCount(), 0);

    b2Body* ground = world.GetBodyList();
    world.DestroyBodyAfterStep(ground);
    EXPECT_EQ(world.GetBodyCount(), 0);
}

// The step destroys the bodies queued from its listeners before it ends: the listener hears of
// their contacts ending while the world is still locked, and the other body of each contact, the
// contact itself and the queue being walked stay as the step holds them.
TEST_F(b2WorldDeathTest, EveryChangeWhileTheStepDestroysItsQueuedBodiesIsRefused) {
    const char* const locked = "a world must not be changed during its step or a callback";
    const char* const queueWalked = "a body must not be queued while the world destroys bodies";
    b2BodyDef bodyDef;
    struct Case {
        const char* call;
        std::function<void()> act;
        const char* mistake;
    };
    const Case cases[] = {
        {"b2World::Step", [&] { world.Step(k_dt, 3, 3); }, locked},
        {"b2World::CreateBody", [&] { world.CreateBody(&bodyDef); }, locked},
        {"b2World::DestroyBody", [&] { world.DestroyBody(ground); }, locked},
        {"b2World::DestroyBodyAfterStep", [&] { world.DestroyBodyAfterStep(ground); }, queueWalked},
        {"b2Body::SetActive", [&] { ground->SetActive(false); }, locked},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(StepDestroyingTheBoxActing(c.act), MistakeRegex(c.mistake)) << c.call;
    }
}

// A body is queued only if the step could destroy it as it ends: once, of this world, and none of
// its joints coupled by a gear joint that would outlive it.
TEST_F(b2WorldDeathTest, QueuingABodyTheStepCouldNotDestroyIsRefused) {
    b2World other(b2Vec2(0.0f, -10.0f));
    b2Body* stranger = CreateBox(other, b2_dynamicBody, b2Vec2(0.0f, 0.99f), 0.5f, 0.5f);
    GearTwoWheels(world, ground);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* mistake;
    };
    const Case cases[] = {
        {"the same body twice",
         [&] {
             world.DestroyBodyAfterStep(box);
             world.DestroyBodyAfterStep(box);
         },
         "a body must be queued for destruction at most once"},
        {"another world's body", [&] { world.DestroyBodyAfterStep(stranger); }, k_foreignBody},
        {"the ground of the joints a gear couples", [&] { world.DestroyBodyAfterStep(ground); },
         k_coupledJoint},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(StepActing(c.act), MistakeRegex(c.mistake)) << c.what;
    }
}

// Each step destroys the bodies queued during it and no others, and a later step may queue again.
TEST_F(b2WorldDeathTest, EachStepDestroysOnlyTheBodiesQueuedDuringIt) {
    StepDestroyingTheBoxActing([] {});
    ASSERT_EQ(world.GetBodyCount(), 1);

    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetBodyCount(), 1);

    b2Body* next = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.99f), 0.5f, 0.5f);
    QueuingListener listener(next, [] {});
    world.SetContactListener(&listener);
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetBodyCount(), 1);
    EXPECT_EQ(world.GetBodyList(), ground);
}

// Runs the action it is armed with the first time the world calls out to it: as the listener
// told of a contact ending, as the filter asked about a pair, or as a query's callback.
class ActingCallOut : public b2ContactListener, public b2ContactFilter, public b2QueryCallback {
  public:
    void Arm(std::function<void()> action) { action_ = std::move(action); }
    void EndContact(b2Contact*) override { ActOnce(); }
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        ActOnce();
        return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
    }
    bool ReportFixture(b2Fixture*) override {
        ActOnce();
        return true;
    }

  private:
    void ActOnce() {
        if (action_) {
            std::exchange(action_, nullptr)();
        }
    }

    std::function<void()> action_;
};

// A box that holds every body of the CallOutScene.
b2AABB Everywhere() {
    b2AABB box;
    box.lowerBound.Set(-100.0f, -100.0f);
    box.upperBound.Set(100.0f, 100.0f);
    return box;
}

// A box resting on the ground, two touching particles, a box dropped onto the ground since the
// last step and a box far away, in a world that calls out to one ActingCallOut.
struct CallOutScene {
    CallOutScene() {
        world.SetContactListener(&acting);
        // The world offers no setter for its filter: its contact manager holds it.
        const_cast<b2ContactManager&>(world.GetContactManager()).m_contactFilter = &acting;
        ground = CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 5.0f, 0.5f);
        box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.99f), 0.5f, 0.5f);
        particleA = CreateParticle(world, b2Vec2(20.0f, 0.0f));
        particleB = CreateParticle(world, b2Vec2(20.05f, 0.0f));
        far = CreateBox(world, b2_dynamicBody, b2Vec2(-20.0f, 0.0f), 0.5f, 0.5f);
        world.Step(0.0f, 3, 3);
        dropped = CreateBox(world, b2_dynamicBody, b2Vec2(3.0f, 0.99f), 0.5f, 0.5f);
    }

    ActingCallOut acting;
    // Held as the game holds its world, so that a call-out can destroy it.
    std::unique_ptr<b2World> owner = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    b2World& world = *owner;
    b2Body* ground;
    b2Body* box;
    b2Body* particleA;
    b2Body* particleB;
    b2Body* far;
    b2Body* dropped;
};

// The calls that tell the listener or ask the filter outside the step's contact update and
// solving, and the query: a change made from there alters the lists and proxies the call is
// walking.
struct CallOut {
    const char* name;
    b2Body* CallOutScene::*subject;  // the body the call is about
    b2Body* CallOutScene::*partner;  // the other body of its first contact or pair
    void (*call)(CallOutScene& scene);
    bool destroysSubject;
};

const CallOut k_callOuts[] = {
    {"DestroyBody ending a contact", &CallOutScene::box, &CallOutScene::ground,
     [](CallOutScene& s) { s.world.DestroyBody(s.box); }, true},
    {"SetActive(false) ending a contact", &CallOutScene::box, &CallOutScene::ground,
     [](CallOutScene& s) { s.box->SetActive(false); }, false},
    {"DestroyBody ending a particle pair", &CallOutScene::particleA, &CallOutScene::particleB,
     [](CallOutScene& s) { s.world.DestroyBody(s.particleA); }, true},
    {"SetActive(false) ending a particle pair", &CallOutScene::particleA, &CallOutScene::particleB,
     [](CallOutScene& s) { s.particleA->SetActive(false); }, false},
    {"the step's first pair search", &CallOutScene::dropped, &CallOutScene::ground,
     [](CallOutScene& s) { s.world.Step(k_dt, 3, 3); }, false},
    {"SetTransform's pair search", &CallOutScene::far, &CallOutScene::ground,
     [](CallOutScene& s) { s.far->SetTransform(b2Vec2(-3.0f, 0.99f), 0.0f); }, false},
    {"a box query", &CallOutScene::box, &CallOutScene::ground,
     [](CallOutScene& s) { s.world.QueryAABB(&s.acting, Everywhere()); }, false},
};

TEST(b2WorldCallOutDeathTest, EveryChangeFromACallOutIsRefused) {
    struct Change {
        const char* name;
        void (*act)(CallOutScene& scene, b2Body* subject, b2Body* partner);
    };
    const Change changes[] = {
        {"DestroyBody of the partner",
         [](CallOutScene& s, b2Body*, b2Body* partner) { s.world.DestroyBody(partner); }},
        {"SetActive(false) of the partner",
         [](CallOutScene&, b2Body*, b2Body* partner) { partner->SetActive(false); }},
        {"Step", [](CallOutScene& s, b2Body*, b2Body*) { s.world.Step(k_dt, 3, 3); }},
        {"destroying the world", [](CallOutScene& s, b2Body*, b2Body*) { s.owner.reset(); }},
        // A query from a call-out leaves the world locked.
        {"a query, then DestroyBody of the partner",
         [](CallOutScene& s, b2Body*, b2Body* partner) {
             CollectingQuery any(1);
             s.world.QueryAABB(&any, Everywhere());
             s.world.DestroyBody(partner);
         }},
        {"a joint to the subject",
         [](CallOutScene& s, b2Body* subject, b2Body*) {
             b2MouseJointDef pull;
             pull.bodyA = s.ground;
             pull.bodyB = subject;
             pull.target = subject->GetPosition();
             pull.maxForce = 100.0f;
             s.world.CreateJoint(&pull);
         }},
    };
    for (const CallOut& callOut : k_callOuts) {
        for (const Change& change : changes) {
            CallOutScene scene;
            b2Body* subject = scene.*callOut.subject;
            b2Body* partner = scene.*callOut.partner;
            scene.acting.Arm([&] { change.act(scene, subject, partner); });
            // Stepping on after the call walks whatever it left.
            EXPECT_DEATH(
                {
                    callOut.call(scene);
                    scene.world.Step(k_dt, 3, 3);
                },
                MistakeRegex("a world must not be changed during its step or a callback"))
                << change.name << " from " << callOut.name;
        }
    }
}

// A body queued from a call-out lives until the call ends; nothing can be queued while a body is
// destroyed, as the listener is told of its contacts ending.
TEST(b2WorldCallOutDeathTest, DestroyingAfterTheCallWaitsForItToEnd) {
    for (const CallOut& callOut : k_callOuts) {
        CallOutScene scene;
        b2World& world = scene.world;
        b2Body* partner = scene.*callOut.partner;
        if (callOut.destroysSubject) {
            scene.acting.Arm([&] { world.DestroyBodyAfterStep(partner); });
            EXPECT_DEATH(callOut.call(scene),
                         MistakeRegex("a body must not be queued while the world destroys bodies"))
                << callOut.name;
            continue;
        }
        const int32 bodies = world.GetBodyCount();
        int32 bodiesInsideTheCall = 0;
        scene.acting.Arm([&] {
            world.DestroyBodyAfterStep(partner);
            bodiesInsideTheCall = world.GetBodyCount();
        });
        callOut.call(scene);
        EXPECT_EQ(bodiesInsideTheCall, bodies) << callOut.name;
        EXPECT_EQ(world.GetBodyCount(), bodies - 1) << callOut.name;
        world.Step(k_dt, 3, 3);
    }
}

// The joints a body lists.
int JointsOf(b2Body* body) {
    int count = 0;
    for (const b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        ++count;
    }
    return count;
}

// Everything about a world that its calls can change, bit for bit.
std::string Describe(b2World& world) {
    std::ostringstream out;
    out << std::hexfloat;
    const auto vec = [&out](const b2Vec2& v) -> std::ostream& { return out << v.x << ' ' << v.y; };
    out << (world.IsLocked() ? "locked, " : "") << world.GetBodyCount() << " bodies, "
        << world.GetJointCount() << " joints, " << world.GetProxyCount() << " proxies, "
        << world.GetFluidSystem().GetPairCount() << " particle pairs\n";
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        out << "contact" << (c->IsTouching() ? " touching" : "") << (c->IsEnabled() ? "" : " off")
            << '\n';
    }
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        out << "body of type " << b->GetType() << (b->IsActive() ? "" : " inactive")
            << (b->IsAwake() ? "" : " asleep") << " at ";
        vec(b->GetPosition()) << ' ' << b->GetAngle() << ", centre ";
        vec(b->GetLocalCenter()) << ", velocity ";
        vec(b->GetLinearVelocity()) << ' ' << b->GetAngularVelocity() << ", force ";
        vec(b->GetForce()) << ' ' << b->GetTorque() << ", mass " << b->GetMass() << ' '
                           << b->GetInertia() << ", " << b->GetFixtureCount() << " fixtures, "
                           << JointsOf(b) << " joints\n";
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            out << "  fixture of density " << f->GetDensity() << ", proxy " << f->GetProxyId()
                << '\n';
        }
    }
    return out.str();
}

std::unique_ptr<b2World>* g_watched = nullptr;
std::string g_before;

// Tells, as the refusal aborts, whether the watched world is as it was before the refused call.
// One that is then goes on to be destroyed, which stops, without telling, on scratch memory the
// refused call left taken.
void TellWhetherTheWorldChanged(int) {
    const std::string after = Describe(**g_watched);
    std::string told = "the world was\n" + g_before + "and is\n" + after;
    if (after == g_before) {
        // An abort from the destruction ends the process at once.
        std::signal(SIGABRT, SIG_DFL);
        g_watched->reset();
        told = "the world is as it was\n";
    }
    // The abort goes on once this returns.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, told.data(), told.size());
}

void WatchTheWorldRefuse(std::unique_ptr<b2World>& owner) {
    g_watched = &owner;
    g_before = Describe(*owner);
    std::signal(SIGABRT, TellWhetherTheWorldChanged);
}

// Adds a circle of the friction and restitution to the body.
void AddCircle(b2Body* body, float32 friction, float32 restitution) {
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    b2FixtureDef def;
    def.shape = &circle;
    def.density = 1.0f;
    def.friction = friction;
    def.restitution = restitution;
    body->CreateFixture(&def);
}

// A refused call checks before it changes anything: a caller that went on (a handler of the
// abort, a debugger) would find the world as it was, not a kept force or fixture, a half-set mass
// or type, scratch memory left taken, a body or joint listed by a world that does not count it,
// or a world locked for ever. The call-outs' scene has contacts, particle pairs and a fixture
// waiting for its first pair search, all of which a refused step would have changed. Calls of
// another world are made on one made for the call.
TEST(b2WorldRefusalDeathTest, ARefusedCallLeavesTheWorldAsItWas) {
    constexpr char k_mass[] = "a body's mass, centre of mass and inertia must be finite";
    constexpr char k_area[] =
        "a polygon's vertices must run counter-clockwise around an area above b2_epsilon";
    constexpr char k_jointOfBodies[] = "a joint's bodies must belong to the world that makes it";
    constexpr char k_inverse[] = "a body's inverse mass and inertia must be finite";
    constexpr char k_total[] = "the forces on a body must add up to a finite force and torque";
    struct Case {
        const char* what;
        void (*prepare)(CallOutScene& scene);
        void (*refused)(CallOutScene& scene);
        const char* mistake;
    };
    const Case cases[] = {
        {"ApplyForce adding up past the float range",
         [](CallOutScene& s) { s.box->ApplyForce(b2Vec2(FLT_MAX, 0.0f), s.box->GetWorldCenter()); },
         [](CallOutScene& s) { s.box->ApplyForce(b2Vec2(FLT_MAX, 0.0f), s.box->GetWorldCenter()); },
         k_total},
        {"ApplyForce turning a sleeping box past the float range",
         [](CallOutScene& s) { s.box->SetAwake(false); },
         [](CallOutScene& s) { s.box->ApplyForce(b2Vec2(0.0f, 1.0e10f), b2Vec2(1.0e30f, 0.0f)); },
         k_total},
        {"CreateFixture whose mass overflows", [](CallOutScene&) {},
         [](CallOutScene& s) {
             b2PolygonShape huge;
             huge.SetAsBox(1.0e3f, 1.0e3f);
             s.box->CreateFixture(&huge, 1.0e38f);
         },
         k_mass},
        {"ResetMassData of a density too small to invert",
         [](CallOutScene& s) { s.box->GetFixtureList()->SetDensity(1.0e-45f); },
         [](CallOutScene& s) { s.box->ResetMassData(); }, k_inverse},
        {"SetType of a static body whose mass overflows",
         [](CallOutScene& s) { s.ground->GetFixtureList()->SetDensity(1.0e38f); },
         [](CallOutScene& s) { s.ground->SetType(b2_dynamicBody); }, k_mass},
        {"Step with a particle that never got a rest density",
         [](CallOutScene& s) {
             b2BodyDef def;
             def.type = b2_sphBody;
             def.position.Set(20.0f, 0.03f);
             b2FluidShape shape;
             shape.m_radius = physics_test::k_liquidRadius;
             s.world.CreateBody(&def)->CreateFixture(&shape, physics_test::k_liquidRestDensity);
         },
         [](CallOutScene& s) { s.world.Step(k_dt, 3, 3); },
         "a particle's rest density must be set"},
        // The shape refuses its mass while the body adds the fixtures up.
        {"ResetMassData of a box too small to have an area",
         [](CallOutScene& s) {
             b2PolygonShape speck;
             speck.SetAsBox(1.0e-4f, 1.0e-4f);
             s.box->CreateFixture(&speck, 0.0f)->SetDensity(1.0f);
         },
         [](CallOutScene& s) { s.box->ResetMassData(); }, k_area},
        {"CreateFixture of a negative friction", [](CallOutScene&) {},
         [](CallOutScene& s) { AddCircle(s.box, -1.0f, 0.0f); },
         "a fixture's friction must lie between 0 and b2_maxFriction"},
        {"CreateFixture of a NaN restitution", [](CallOutScene&) {},
         [](CallOutScene& s) { AddCircle(s.box, 0.2f, NAN); },
         "a fixture's restitution must lie between 0 and b2_maxRestitution"},
        {"CreateJoint of a body of another world", [](CallOutScene&) {},
         [](CallOutScene& s) {
             b2World other(b2Vec2(0.0f, -10.0f));
             Hinge(s.world, s.box, CreateBox(other, b2_dynamicBody, b2Vec2(), 0.5f, 0.5f));
         },
         k_jointOfBodies},
        {"CreateJoint, in another world, of this world's bodies", [](CallOutScene&) {},
         [](CallOutScene& s) {
             b2World other(b2Vec2(0.0f, -10.0f));
             Hinge(other, s.ground, s.box);
         },
         k_jointOfBodies},
        {"DestroyBody of another world's body", [](CallOutScene&) {},
         [](CallOutScene& s) {
             b2World other(b2Vec2(0.0f, -10.0f));
             s.world.DestroyBody(CreateBox(other, b2_dynamicBody, b2Vec2(), 0.5f, 0.5f));
         },
         k_foreignBody},
        {"DestroyJoint of another world's joint", [](CallOutScene&) {},
         [](CallOutScene& s) {
             b2World other(b2Vec2(0.0f, -10.0f));
             b2Body* a = CreateBox(other, b2_dynamicBody, b2Vec2(), 0.5f, 0.5f);
             b2Body* b = CreateBox(other, b2_dynamicBody, b2Vec2(2.0f, 0.0f), 0.5f, 0.5f);
             s.world.DestroyJoint(Hinge(other, a, b));
         },
         "a joint must belong to the world that destroys it"},
        // Stepping on after either would read a hinge the gear couples, freed.
        {"DestroyBody of the ground of the joints a gear couples",
         [](CallOutScene& s) { GearTwoWheels(s.world, s.ground); },
         [](CallOutScene& s) {
             s.world.DestroyBody(s.ground);
             s.world.Step(k_dt, 3, 3);
         },
         k_coupledJoint},
        {"DestroyJoint of a joint a gear couples",
         [](CallOutScene& s) { GearTwoWheels(s.world, s.ground); },
         [](CallOutScene& s) {
             s.world.DestroyJoint(s.world.GetJointList()->GetNext());
             s.world.Step(k_dt, 3, 3);
         },
         k_coupledJoint},
    };
    for (const Case& c : cases) {
        CallOutScene scene;
        c.prepare(scene);
        EXPECT_DEATH(
            {
                WatchTheWorldRefuse(scene.owner);
                c.refused(scene);
            },
            MistakeRegex(c.mistake) + ".*the world is as it was")
            << c.what;
    }
}

// A step of 0 updates the contacts; a negative or non-finite one is a mistake of the caller, and
// so is one longer than a second. The step after a very short one scales that step's impulses by
// the ratio of their lengths: a step shorter than b2_minTimeStep is refused before it can be
// followed.
TEST(b2WorldStepDeathTest, RefusesATimeStepOutOfRange) {
    const char* const outside = "the time step must lie between 0 and b2_maxTimeStep";
    const char* const tooShort = "a time step other than 0 must be at least b2_minTimeStep";
    const std::pair<float32, const char*> cases[] = {
        {-k_dt, outside},    {-INFINITY, outside}, {INFINITY, outside},
        {NAN, outside},      {FLT_MAX, outside},   {1e20f, outside},
        {5.3e7f, outside},   {1.01f, outside},     {2.6e-41f, tooShort},
        {FLT_MIN, tooShort}, {1e-30f, tooShort},   {0.5f * b2_minTimeStep, tooShort},
    };
    for (const auto& [dt, message] : cases) {
        b2World world(b2Vec2(0.0f, -10.0f));
        CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
        EXPECT_DEATH(world.Step(dt, 3, 3), MistakeRegex(message)) << dt;
    }
}

// The shortest step, with a box landing hard during it beside a resting box and some liquid,
// followed by game steps or by the longest: the impulses carried over stay finite.
TEST(b2WorldTest, TheShortestStepFollowedByLongerOnesStaysFinite) {
    for (const float32 next : {k_dt, b2_maxTimeStep}) {
        b2World world(b2Vec2(0.0f, -10.0f));
        CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 10.0f, 0.5f);
        CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 1.0f), 0.5f, 0.5f);
        b2Body* landing = CreateBox(world, b2_dynamicBody, b2Vec2(3.0f, 1.05f), 0.5f, 0.5f);
        for (int i = 0; i < 5; ++i) {
            CreateParticle(world, b2Vec2(-3.0f + 0.015f * static_cast<float32>(i), 0.6f));
        }
        for (int i = 0; i < 30; ++i) {
            world.Step(k_dt, 3, 3);
        }
        landing->SetLinearVelocity(b2Vec2(0.0f, -500.0f));

        world.Step(b2_minTimeStep, 3, 3);
        for (int i = 0; i < 60; ++i) {
            world.Step(next, 3, 3);
            for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
                ASSERT_TRUE(b->GetPosition().IsValid() && b->GetLinearVelocity().IsValid() &&
                            std::isfinite(b->GetAngularVelocity()))
                    << next << " step " << i;
            }
        }
    }
}

TEST(b2WorldCreationDeathTest, GravityMustBeFinite) {
    for (const b2Vec2& gravity : {b2Vec2(0.0f, -INFINITY), b2Vec2(NAN, -10.0f)}) {
        EXPECT_DEATH(b2World world(gravity), MistakeRegex("the gravity must be finite"))
            << gravity.x << " " << gravity.y;
    }
}

// Bodies made at one point, with no separation to take a normal from, are pushed apart or rest
// on each other; nothing becomes a NaN.
TEST(b2WorldTest, BodiesMadeAtTheSamePointStaySound) {
    using Make = std::function<b2Body*(b2World&)>;
    const Make circle = [](b2World& world) {
        return physics_test::CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f);
    };
    const Make box = [](b2World& world) {
        return CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    };
    const Make particle = [](b2World& world) { return CreateParticle(world, b2Vec2(0.0f, 0.0f)); };
    const Make ground = [](b2World& world) {
        return CreateBox(world, b2_staticBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    };
    const std::pair<Make, Make> pairs[] = {{circle, circle}, {box, box},       {particle, particle},
                                           {particle, box},  {ground, circle}, {ground, particle}};
    for (const float32 gravity : {0.0f, -10.0f}) {
        for (const auto& [makeA, makeB] : pairs) {
            b2World world(b2Vec2(0.0f, gravity));
            b2Body* a = makeA(world);
            b2Body* b = makeB(world);
            for (int i = 0; i < 120; ++i) {
                world.Step(k_dt, 3, 3);
            }
            EXPECT_TRUE(a->GetPosition().IsValid() && b->GetPosition().IsValid());
            EXPECT_TRUE(std::isfinite(a->GetAngle()) && std::isfinite(b->GetAngle()));
        }
    }
}

// A crowd at one point: every body touches every other, and each contact has no separation to
// take a normal from. The step still pushes them apart, with a pulley among them or not, and
// every contact is made once.
TEST(b2WorldTest, CrowdAtOnePointSpreadsAndStaysSound) {
    struct Case {
        int bodies;
        bool pulley;
    };
    for (const Case& c : {Case{261, false}, Case{360, true}}) {
        SCOPED_TRACE(c.bodies);
        b2World world(b2Vec2(0.0f, -10.0f));
        std::vector<b2Body*> crowd;
        for (int i = 0; i < c.bodies; ++i) {
            crowd.push_back(
                physics_test::CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f));
        }
        if (c.pulley) {
            b2PulleyJointDef def;
            def.Initialize(crowd[0], crowd[1], b2Vec2(-1.0f, 3.0f), b2Vec2(1.0f, 3.0f),
                           b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f), 1.0f);
            world.CreateJoint(&def);
        }
        world.Step(k_dt, 3, 3);
        EXPECT_EQ(world.GetContactCount(), c.bodies * (c.bodies - 1) / 2);
        for (int i = 0; i < 4; ++i) {
            world.Step(k_dt, 3, 3);
        }

        float32 left = 0.0f;
        float32 right = 0.0f;
        for (const b2Body* body : crowd) {
            ASSERT_TRUE(body->GetPosition().IsValid());
            ASSERT_TRUE(std::isfinite(body->GetAngle()));
            left = std::min(left, body->GetPosition().x);
            right = std::max(right, body->GetPosition().x);
        }
        EXPECT_GT(right - left, 1.0f);
    }
}

// Turns off every contact about to be solved.
class TurningOffListener : public b2ContactListener {
  public:
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }
};

// A crowd of bullets at one point: each bullet meets the bullets settled before it at the start
// of its sweep, where nothing can come earlier. With a listener that turns off every impact (so
// that each bullet searches again for the next one), or with a pulley among them, the
// time-of-impact pass tests fewer sweeps than there are contacts, and the crowd stays sound.
TEST(b2WorldTest, CrowdOfBulletsAtOnePointTestsFewerSweepsThanContacts) {
    struct Case {
        int bullets;
        bool turnOff;
        bool pulley;
        int steps;
    };
    for (const Case& c : {Case{241, true, false, 1}, Case{205, false, true, 2}}) {
        SCOPED_TRACE(c.bullets);
        b2World world(b2Vec2(0.0f, -10.0f));
        TurningOffListener listener;
        if (c.turnOff) {
            world.SetContactListener(&listener);
        }
        std::vector<b2Body*> crowd;
        for (int i = 0; i < c.bullets; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.bullet = true;
            b2Body* bullet = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.5f;
            bullet->CreateFixture(&circle, 1.0f);
            crowd.push_back(bullet);
        }
        if (c.pulley) {
            b2PulleyJointDef def;
            def.Initialize(crowd[0], crowd[1], b2Vec2(-1.0f, 3.0f), b2Vec2(1.0f, 3.0f),
                           b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f), 1.0f);
            world.CreateJoint(&def);
        }

        for (int i = 0; i < c.steps; ++i) {
            world.Step(k_dt, 3, 3);
            EXPECT_LT(world.GetStepStatistics().toiTestCount, world.GetContactCount());
        }
        for (const b2Body* bullet : crowd) {
            ASSERT_TRUE(bullet->GetPosition().IsValid());
            ASSERT_TRUE(std::isfinite(bullet->GetAngle()));
        }
    }
}

// A fast box falls through a stack of thin plates whose every contact the listener turns off:
// each impact gives way to the next plate, and the box searches again. All its searches of the
// step share one budget of 50 passes over its contacts, and the box passes through.
TEST(b2WorldTest, ImpactsTurnedOffOneAfterAnotherEndInABudgetOfSearches) {
    b2World world(b2Vec2(0.0f, 0.0f));
    TurningOffListener listener;
    world.SetContactListener(&listener);
    constexpr int k_plates = 80;
    for (int i = 0; i < k_plates; ++i) {
        CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.05f - 0.02f * static_cast<float32>(i)),
                  0.5f, 0.005f);
    }
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.02f, 0.02f);
    box->SetLinearVelocity(b2Vec2(0.0f, -100.0f));

    world.Step(k_dt, 3, 3);

    ASSERT_EQ(world.GetContactCount(), k_plates);
    EXPECT_EQ(world.GetStepStatistics().toiEventCount, 0);
    EXPECT_LE(world.GetStepStatistics().toiTestCount, 50 * k_plates);
    EXPECT_NEAR(box->GetPosition().y, -100.0f * k_dt, 1e-4f);
}

// While a pile falls and settles nearly every proxy leaves its fat box each step and is paired
// again with neighbours it already has a contact with: after every step each two fixtures whose
// fat boxes overlap have exactly one contact.
TEST(b2WorldTest, AFallingPileHasOneContactForEveryPairOfOverlappingBoxes) {
    b2World world(b2Vec2(0.0f, -10.0f));
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.5f), 2.0f, 0.5f);
    CreateBox(world, b2_staticBody, b2Vec2(-2.25f, 5.0f), 0.25f, 5.0f);
    CreateBox(world, b2_staticBody, b2Vec2(2.25f, 5.0f), 0.25f, 5.0f);
    for (int i = 0; i < 240; ++i) {
        const float32 jitter = 0.01f * static_cast<float32>(i % 5 - 2);
        physics_test::CreateCircle(world, b2_dynamicBody,
                                   b2Vec2(-1.9f + 0.25f * static_cast<float32>(i % 16) + jitter,
                                          0.5f + 0.25f * static_cast<float32>(i / 16)),
                                   0.1f);
    }
    std::vector<const b2Fixture*> fixtures;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        fixtures.push_back(body->GetFixtureList());
    }
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    const auto ordered = [](const b2Fixture* a, const b2Fixture* b) {
        return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    };

    for (int step = 0; step < 150; ++step) {
        world.Step(k_dt, 3, 3);
        if (step % 5 != 0) {
            continue;
        }
        std::set<std::pair<const b2Fixture*, const b2Fixture*>> contacts;
        for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            ASSERT_TRUE(contacts.insert(ordered(c->GetFixtureA(), c->GetFixtureB())).second)
                << "two contacts of one pair, step " << step;
        }
        for (size_t i = 0; i < fixtures.size(); ++i) {
            for (size_t j = i + 1; j < fixtures.size(); ++j) {
                const b2Fixture* a = fixtures[i];
                const b2Fixture* b = fixtures[j];
                if (a->GetBody()->GetType() == b2_staticBody &&
                    b->GetBody()->GetType() == b2_staticBody) {
                    continue;
                }
                if (broadPhase.TestOverlap(a->GetProxyId(), b->GetProxyId())) {
                    ASSERT_EQ(contacts.count(ordered(a, b)), 1u) << "no contact, step " << step;
                }
            }
        }
    }
}

// Mass makes a contact's effective mass large, never infinite: a pile of bodies of some ten
// thousand tonnes each rests as a light one does.
TEST(b2WorldTest, HeavyBodiesRestOnEachOtherAsLightOnesDo) {
    for (const float32 density : {1.0f, 1.0e6f}) {
        SCOPED_TRACE(density);
        b2World world(b2Vec2(0.0f, -10.0f));
        CreateBox(world, b2_staticBody, b2Vec2(0.0f, -1.0f), 50.0f, 1.0f);
        const b2Body* lower =
            physics_test::CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 3.0f), 3.0f, density);
        const b2Body* upper =
            physics_test::CreateCircle(world, b2_dynamicBody, b2Vec2(0.0f, 9.5f), 3.0f, density);
        for (int i = 0; i < 180; ++i) {
            world.Step(k_dt, 8, 3);
        }
        EXPECT_NEAR(lower->GetPosition().y, 3.0f, 0.05f);
        EXPECT_NEAR(upper->GetPosition().y - lower->GetPosition().y, 6.0f, 0.05f);
        EXPECT_NEAR(upper->GetPosition().x, 0.0f, 0.05f);
    }
}

}  // namespace
