#include "Box2D/Dynamics/Fluid/b2FluidSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../world_builders.h"
#include "Box2D/Dynamics/Fluid/b2Sph.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateParticle;
using physics_test::k_dt;
using physics_test::RecordingListener;

// Liquid poured two particles a step into a well 0.3 m wide: before the fix the explicit
// pressure update at 1/60 s kept such a pour churning, or sprayed it over the walls.
class PourTest : public testing::Test {
  protected:
    void SetUp() override {
        world.SetAutoClearForces(true);
        CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.05f), 1.0f, 0.05f);
        CreateBox(world, b2_staticBody, b2Vec2(-0.18f, 0.6f), 0.03f, 0.6f);
        CreateBox(world, b2_staticBody, b2Vec2(0.18f, 0.6f), 0.03f, 0.6f);
    }

    // Two particles a step from a tap 0.2 m wide, 0.9 m above the floor.
    void Pour(int count) {
        for (int i = 0; i < count; i += 2) {
            for (int j = i; j < i + 2; ++j) {
                const float32 x = 0.01f * static_cast<float32>((j * 37) % 21 - 10);
                particles.push_back(CreateParticle(world, b2Vec2(x, 0.9f)));
            }
            Step();
        }
    }

    void Step() {
        world.Step(k_dt, 3, 3);
        maxSubSteps = std::max(maxSubSteps, world.GetStepStatistics().fluidSubStepCount);
    }

    float32 MaxSpeed() const {
        float32 speed = 0.0f;
        for (const b2Body* p : particles) {
            speed = std::max(speed, p->GetLinearVelocity().Length());
        }
        return speed;
    }

    float32 RmsSpeed() const {
        float32 sum = 0.0f;
        for (const b2Body* p : particles) {
            sum += p->GetLinearVelocity().LengthSquared();
        }
        return std::sqrt(sum / static_cast<float32>(particles.size()));
    }

    bool AllInside() const {
        return std::all_of(particles.begin(), particles.end(), [](const b2Body* p) {
            const b2Vec2 x = p->GetPosition();
            return x.IsValid() && std::abs(x.x) < 0.15f && x.y > 0.0f && x.y < 1.2f;
        });
    }

    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> particles;
    int32 maxSubSteps = 0;
};

TEST_F(PourTest, PouredLiquidStaysInAndComesToRest) {
    Pour(120);
    // 20 s: the column still breathes slowly for a while.
    float32 fastest = 0.0f;
    for (int step = 0; step < 1200; ++step) {
        Step();
        fastest = std::max(fastest, MaxSpeed());
        ASSERT_TRUE(AllInside()) << "step " << step;
    }
    EXPECT_LT(fastest, 5.0f);
    EXPECT_LT(RmsSpeed(), 0.05f);
    // The crowded fluid needed more than one update a step.
    EXPECT_GT(maxSubSteps, 1);
}

TEST(b2FluidSystemTest, TwoParticlesTakeOneUpdateAStep) {
    b2World world(b2Vec2(0.0f, -9.81f));
    CreateParticle(world, b2Vec2(0.0f, 0.0f));
    CreateParticle(world, b2Vec2(0.09f, 0.0f));
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetStepStatistics().fluidPairCount, 1);
    EXPECT_EQ(world.GetStepStatistics().fluidSubStepCount, 1);
}

// The fluid pass writes the densities it gathers and gathers the forces it computes as the
// step's own values, past the setters that check a caller's. A fluid of rest density 1e38 takes
// both out of the float range in its first step: the step runs to its end, and the box beside
// it falls as it would alone.
TEST(b2FluidSystemTest, TheFluidPassWritesPastTheChecksOfACallersValues) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* box = CreateBox(world, b2_dynamicBody, b2Vec2(5.0f, 0.0f), 0.5f, 0.5f);
    physics_test::FluidSettings dense;
    dense.restDensity = 1.0e38f;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 3; ++j) {
            const b2Vec2 position(0.015f * static_cast<float32>(i),
                                  0.015f * static_cast<float32>(j));
            CreateParticle(world, position, dense);
        }
    }

    world.Step(k_dt, 3, 3);

    EXPECT_GT(world.GetStepStatistics().fluidPairCount, 0);
    // Gathered onto the bodies, not sub-stepped.
    EXPECT_EQ(world.GetStepStatistics().fluidSubStepCount, 1);
    EXPECT_FLOAT_EQ(box->GetLinearVelocity().y, -10.0f * k_dt);
}

// The pair search bins particles into cells as wide as the smoothing length and sorts them by
// cell: whatever the spread, it finds exactly the pairs within reach.
struct ParticleLayout {
    const char* name;
    std::vector<b2Vec2> positions;
};

std::vector<b2Vec2> Lattice(b2Vec2 corner, int side, float32 spacing) {
    std::vector<b2Vec2> positions;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            positions.push_back(corner + b2Vec2(spacing * static_cast<float32>(column),
                                                spacing * static_cast<float32>(row)));
        }
    }
    return positions;
}

std::vector<b2Vec2> Joined(std::vector<b2Vec2> a, const std::vector<b2Vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class FluidPairSearchTest : public testing::TestWithParam<ParticleLayout> {};

TEST_P(FluidPairSearchTest, FindsEveryPairWithinTheSmoothingLength) {
    b2World world(b2Vec2(0.0f, 0.0f));
    const std::vector<b2Vec2>& positions = GetParam().positions;
    for (const b2Vec2& position : positions) {
        CreateParticle(world, position);
    }
    int32 expected = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        for (size_t j = i + 1; j < positions.size(); ++j) {
            const b2Vec2 d = positions[j] - positions[i];
            expected += !(d.x * d.x + d.y * d.y > b2_sphSmoothingLengthSquared);
        }
    }
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetStepStatistics().fluidPairCount, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FluidPairSearchTest,
    testing::Values(
        ParticleLayout{"AcrossTheOrigin", Lattice(b2Vec2(-0.31f, -0.27f), 9, 0.07f)},
        ParticleLayout{"TwoClustersFarApart", Joined(Lattice(b2Vec2(-2.0e6f, 5.0f), 5, 0.06f),
                                                     Lattice(b2Vec2(3.0e6f, -4.0e6f), 5, 0.06f))},
        // Floats that far out are 8 m apart: each lattice collapses onto a few points.
        ParticleLayout{
            "AtOppositeCornersOfTheWorld",
            Joined(Lattice(b2Vec2(-0.99f * b2_maxCoordinate, -0.99f * b2_maxCoordinate), 3, 0.05f),
                   Lattice(b2Vec2(0.99f * b2_maxCoordinate, 0.99f * b2_maxCoordinate), 3, 0.05f))},
        ParticleLayout{"OneParticle", {b2Vec2(1.0f, 2.0f)}},
        ParticleLayout{"OnCellEdges", Lattice(b2Vec2(-0.2f, 0.0f), 6, 0.1f)}),
    [](const testing::TestParamInfo<ParticleLayout>& info) { return info.param.name; });

// Two particles drift through each other's reach: the listener sees one contact begin, be
// presolved while they touch and end, with the older particle as fixture A.
TEST(b2FluidSystemTest, ListenerSeesParticlePairsAsContacts) {
    b2World world(b2Vec2(0.0f, 0.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    b2Body* a = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2Body* b = CreateParticle(world, b2Vec2(0.3f, 0.0f));
    b->SetLinearVelocity(b2Vec2(-1.0f, 0.0f));

    for (int step = 0; step < 60; ++step) {
        world.Step(k_dt, 3, 3);
        b->SetLinearVelocity(b2Vec2(-1.0f, 0.0f));
        a->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }

    ASSERT_GE(listener.calls.size(), 3u);
    EXPECT_EQ(listener.calls.front().kind, "Begin");
    EXPECT_EQ(listener.calls.back().kind, "End");
    EXPECT_EQ(listener.Count("Begin"), 1);
    EXPECT_EQ(listener.Count("End"), 1);
    EXPECT_EQ(listener.Count("PreSolve"), static_cast<int>(listener.calls.size()) - 2);
    EXPECT_EQ(listener.Count("PostSolve"), 0);
    EXPECT_EQ(world.GetContactCount(), 0);
}

// The contact handed to the listener carries the pair's fixtures and the particle manifold.
class PairInspector : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override {
        fixtureA = contact->GetFixtureA();
        fixtureB = contact->GetFixtureB();
        touching = contact->IsTouching();
        points = contact->GetManifold()->pointCount;
    }
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    bool touching = false;
    int32 points = 0;
};

TEST(b2FluidSystemTest, BeginContactCarriesTheFixturesAndOnePoint) {
    b2World world(b2Vec2(0.0f, 0.0f));
    PairInspector inspector;
    world.SetContactListener(&inspector);
    b2Body* a = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2Body* b = CreateParticle(world, b2Vec2(0.05f, 0.0f));
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(inspector.fixtureA, a->GetFixtureList());
    EXPECT_EQ(inspector.fixtureB, b->GetFixtureList());
    EXPECT_TRUE(inspector.touching);
    EXPECT_EQ(inspector.points, 1);
}

struct RemovalCase {
    const char* name;
    void (*remove)(b2World& world, b2Body* particle);
};

class ParticleRemovalTest : public testing::TestWithParam<RemovalCase> {};

// A particle that loses its proxy between steps ends its touching pairs at once, while its
// fixture still exists; the next step reports nothing more about it.
TEST_P(ParticleRemovalTest, EndsTheTouchingPairsAtOnce) {
    b2World world(b2Vec2(0.0f, 0.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    CreateParticle(world, b2Vec2(0.0f, 0.0f));
    CreateParticle(world, b2Vec2(0.1f, 0.0f));
    b2Body* middle = CreateParticle(world, b2Vec2(0.05f, 0.0f));
    world.Step(0.0f, 3, 3);
    ASSERT_EQ(listener.Count("Begin"), 2);

    listener.calls.clear();
    GetParam().remove(world, middle);
    EXPECT_EQ(listener.Count("End"), 2);
    for (const RecordingListener::Call& call : listener.calls) {
        EXPECT_NE(call.contact->GetFixtureA()->GetBody(), call.contact->GetFixtureB()->GetBody());
    }

    listener.calls.clear();
    world.Step(0.0f, 3, 3);
    EXPECT_EQ(listener.Count("Begin") + listener.Count("End"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Removals, ParticleRemovalTest,
    testing::Values(RemovalCase{"Destroyed",
                                [](b2World& world, b2Body* p) { world.DestroyBody(p); }},
                    RemovalCase{"Deactivated", [](b2World&, b2Body* p) { p->SetActive(false); }}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

// Disables every contact it is shown.
class DisablingListener : public b2ContactListener {
  public:
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }
};

TEST(b2FluidSystemTest, PairDisabledInPreSolveExchangesNoForce) {
    b2World world(b2Vec2(0.0f, 0.0f));
    DisablingListener listener;
    world.SetContactListener(&listener);
    b2Body* a = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2Body* b = CreateParticle(world, b2Vec2(0.05f, 0.0f));
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(a->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(b->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

TEST(b2FluidSystemTest, ParticlesWhoseFiltersDoNotMeetIgnoreEachOther) {
    b2World world(b2Vec2(0.0f, 0.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    b2Filter red;
    red.categoryBits = 0x2;
    red.maskBits = 0x2;
    b2Filter blue;
    blue.categoryBits = 0x4;
    blue.maskBits = 0x4;
    b2Body* a = CreateParticle(world, b2Vec2(0.0f, 0.0f), {}, red);
    CreateParticle(world, b2Vec2(0.03f, 0.0f), {}, blue);

    world.Step(k_dt, 3, 3);

    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(a->GetSphData()->pressure, 0.0f);
    EXPECT_EQ(a->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

// A body that stops being a particle meets the particles around it as a circle from the next
// step on, and one that becomes a particle leaves its circle contacts for the fluid.
TEST(b2FluidSystemTest, ChangingTypeMovesAPairBetweenContactsAndTheFluid) {
    b2World world(b2Vec2(0.0f, 0.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2Body* other = CreateParticle(world, b2Vec2(0.015f, 0.0f));
    world.Step(0.0f, 3, 3);
    ASSERT_EQ(world.GetContactCount(), 0);
    ASSERT_EQ(world.GetStepStatistics().fluidPairCount, 1);

    other->SetType(b2_dynamicBody);
    listener.calls.clear();
    world.Step(0.0f, 3, 3);
    ASSERT_EQ(world.GetContactCount(), 1);
    EXPECT_TRUE(world.GetContactList()->IsTouching());
    EXPECT_EQ(world.GetStepStatistics().fluidPairCount, 0);
    EXPECT_EQ(listener.Count("End"), 1);
    EXPECT_EQ(listener.Count("Begin"), 1);

    other->SetType(b2_sphBody);
    world.Step(0.0f, 3, 3);
    EXPECT_EQ(world.GetContactCount(), 0);
    EXPECT_EQ(world.GetStepStatistics().fluidPairCount, 1);
}

TEST(b2FluidSystemTest, AwakeParticleWakesASleepingNeighbour) {
    b2World world(b2Vec2(0.0f, 0.0f));
    CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2Body* sleeper = CreateParticle(world, b2Vec2(0.04f, 0.0f));
    sleeper->SetAwake(false);
    world.Step(k_dt, 3, 3);
    EXPECT_TRUE(sleeper->IsAwake());
    EXPECT_GT(sleeper->GetLinearVelocity().x, 0.0f);

    // A pair that began touching woke both; asleep together afterwards, they stay asleep.
    b2World quiet(b2Vec2(0.0f, 0.0f));
    b2Body* first = CreateParticle(quiet, b2Vec2(0.0f, 0.0f));
    b2Body* second = CreateParticle(quiet, b2Vec2(0.04f, 0.0f));
    quiet.Step(0.0f, 3, 3);
    first->SetAwake(false);
    second->SetAwake(false);
    quiet.Step(k_dt, 3, 3);
    EXPECT_FALSE(first->IsAwake());
    EXPECT_FALSE(second->IsAwake());
    EXPECT_EQ(second->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

TEST(b2FluidSystemTest, OnlyTheFirstCircleOfAParticleIsFluid) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2Body* circle = CreateCircle(world, b2_dynamicBody, b2Vec2(1.0f, 0.0f), 0.01f);
    EXPECT_TRUE(b2IsFluidFixture(particle->GetFixtureList()));
    EXPECT_FALSE(b2IsFluidFixture(circle->GetFixtureList()));

    b2FixtureDef sensor;
    b2CircleShape shape;
    shape.m_radius = 0.02f;
    sensor.shape = &shape;
    sensor.isSensor = true;
    b2Fixture* second = particle->CreateFixture(&sensor);
    // A new fixture goes to the head of the list: now the sensor is the first one.
    EXPECT_FALSE(b2IsFluidFixture(second));
    EXPECT_FALSE(b2IsFluidFixture(second->GetNext()));
}

}  // namespace
