/*
 * Tests the particle fluid code built into Box2D in two ways. Some tests build worlds of particle
 * bodies with the world_builders helpers, step them, and read the results through contact
 * listeners, body state and step statistics. Others call b2SphDensityKernel, b2SphSpikyGradient,
 * b2SphComputeForces and b2CollideFluids directly with inputs set up by hand. The death tests
 * check the messages given when a density or a particle record is set to a value the step cannot
 * use. Each test builds its own world, so no state passes from one test to another.
 */
#include "Box2D/Dynamics/Fluid/b2Sph.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../assertion_regex.h"
#include "../world_builders.h"
#include "Box2D/Dynamics/Fluid/b2CollideFluids.h"

namespace {

using physics_test::CreateBox;
using physics_test::CreateCircle;
using physics_test::CreateParticle;
using physics_test::FluidSettings;
using physics_test::k_dt;
using physics_test::RecordingListener;

// Reads the two particles' densities while the step is under way.
class DensityProbe : public b2ContactListener {
  public:
    // PreSolve runs during the step, so these reads see the fixture densities while the step has
    // them raised, not the values they hold after Step returns.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        densityA = contact->GetFixtureA()->GetDensity();
        densityB = contact->GetFixtureB()->GetDensity();
    }
    float32 densityA = 0.0f;
    float32 densityB = 0.0f;
};

// The two particles are 0.09 apart on the x axis, so they are mirror images of each other: their
// densities and pressures must match and their velocities must be equal and opposite.
TEST(b2SphTest, TwoLiquidParticlesRepelAndReturnToRestDensity) {
    b2World world(b2Vec2(0.0f, 0.0f));
    DensityProbe probe;
    world.SetContactListener(&probe);
    b2Body* a = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2Body* b = CreateParticle(world, b2Vec2(0.09f, 0.0f));

    world.Step(k_dt, 3, 3);

    EXPECT_FLOAT_EQ(probe.densityA, 1003.376f);
    EXPECT_FLOAT_EQ(probe.densityB, 1003.376f);
    // A positive pressure after the step, together with the outward velocities below, shows that
    // the gathered density went over the rest density and pushed the particles apart.
    EXPECT_FLOAT_EQ(a->GetSphData()->pressure, 0.1687958f);
    EXPECT_FLOAT_EQ(b->GetSphData()->pressure, 0.1687958f);
    // Pushed apart along x, equally.
    EXPECT_NEAR(a->GetLinearVelocity().x, -3.6145e-4f, 5e-9f);
    EXPECT_NEAR(b->GetLinearVelocity().x, 3.6145e-4f, 5e-9f);
    // The offset has no y part, so any nonzero y velocity would mean the force was not applied
    // along the line between the centres.
    EXPECT_EQ(a->GetLinearVelocity().y, 0.0f);
    EXPECT_EQ(b->GetLinearVelocity().y, 0.0f);
    // After the step the fixture density is 1000 again, while the probe saw more than that during
    // the step, so the raised value lasts only for the step.
    EXPECT_EQ(a->GetFixtureList()->GetDensity(), 1000.0f);
    EXPECT_EQ(b->GetFixtureList()->GetDensity(), 1000.0f);
}

// The expected mass is 1000·π·0.01² ≈ 0.3142, which matches the area of a radius-0.01 disc at
// density 1000.
TEST(b2SphTest, MassComesFromRestDensityAndIgnoresTheFluidDensity) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* a = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    CreateParticle(world, b2Vec2(0.05f, 0.0f));
    const float32 mass = 1000.0f * b2_pi * 0.01f * 0.01f;
    EXPECT_FLOAT_EQ(a->GetMass(), mass);

    // A zero step gathers density and leaves it there.
    world.Step(0.0f, 3, 3);
    // The two particles are only 0.05 apart, so density gathers even in a zero-length step, but
    // pressure stays 0 and the mass does not follow the raised density.
    EXPECT_GT(a->GetFixtureList()->GetDensity(), 1000.0f);
    EXPECT_EQ(a->GetSphData()->pressure, 0.0f);
    EXPECT_FLOAT_EQ(a->GetMass(), mass);
}

// A single case for b2CollideFluids: the name is used as the test suffix, the offset places shape
// B, and touches is the expected result.
struct TouchCase {
    const char* name;
    b2Vec2 offset;
    bool touches;
};

class b2CollideFluidsTest : public testing::TestWithParam<TouchCase> {};

TEST_P(b2CollideFluidsTest, TouchesWithinTheSmoothingLengthInclusive) {
    b2FluidShape shape;
    shape.m_radius = 0.01f;
    b2Transform xfA;
    b2Transform xfB;
    xfB.position = GetParam().offset;
    b2Manifold manifold;
    // pointCount is set to 2 beforehand so the test shows that b2CollideFluids sets it in the miss
    // case too, rather than leaving it unchanged.
    manifold.pointCount = 2;

    b2CollideFluids(&manifold, &shape, xfA, &shape, xfB);

    // When the shapes touch there is exactly one point, the type is circles, the normal is zero
    // and the key is 0; when they miss there are no points.
    ASSERT_EQ(manifold.pointCount, GetParam().touches ? 1 : 0);
    if (GetParam().touches) {
        EXPECT_EQ(manifold.type, b2Manifold::e_circles);
        EXPECT_EQ(manifold.localNormal, b2Vec2(0.0f, 0.0f));
        EXPECT_EQ(manifold.points[0].id.key, 0u);
    }
}

// Offsets (0.06, 0.08) and (0.1, 0) are both 0.1 long on paper, but in float arithmetic they fall
// on opposite sides of the limit, so the inclusive test is pinned by these two cases.
INSTANTIATE_TEST_SUITE_P(Distances, b2CollideFluidsTest,
                         testing::Values(TouchCase{"Coincident", b2Vec2(0.0f, 0.0f), true},
                                         TouchCase{"Near", b2Vec2(0.09f, 0.0f), true},
                                         // 0.06^2 + 0.08^2 is exactly the stored 0.01.
                                         TouchCase{"AtTheLimit", b2Vec2(0.06f, 0.08f), true},
                                         // 0.1 squared rounds above the stored 0.01.
                                         TouchCase{"PointOneApart", b2Vec2(0.1f, 0.0f), false},
                                         TouchCase{"Far", b2Vec2(0.0f, 0.5f), false}),
                         [](const testing::TestParamInfo<TouchCase>& info) {
                             // Test names from gtest may hold only letters, digits and
                             // underscores, and each name here does.
                             return info.param.name;
                         });

// The pair sits exactly at the limit, so Begin fires once, but the kernels add nothing there:
// pressure stays 0 and neither particle moves.
TEST(b2SphTest, ParticlesAtTheLimitTouchWithoutForce) {
    b2World world(b2Vec2(0.0f, 0.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    b2Body* a = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2Body* b = CreateParticle(world, b2Vec2(0.06f, 0.08f));

    world.Step(k_dt, 3, 3);

    EXPECT_EQ(listener.Count("Begin"), 1);
    EXPECT_EQ(a->GetSphData()->pressure, 0.0f);
    EXPECT_EQ(a->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(b->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

// These particles are 0.1 apart on the x axis, which the float test counts as outside the limit.
TEST(b2SphTest, ParticlesPointOneApartNeverTouch) {
    b2World world(b2Vec2(0.0f, 0.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    CreateParticle(world, b2Vec2(0.0f, 0.0f));
    CreateParticle(world, b2Vec2(0.1f, 0.0f));

    world.Step(k_dt, 3, 3);

    // Particle pairs are never contacts, whether their boxes overlap or not.
    EXPECT_EQ(world.GetContactCount(), 0);
    // fluidPairCount is 0 as well, so this pair is not even counted as a fluid neighbour pair.
    EXPECT_EQ(world.GetStepStatistics().fluidPairCount, 0);
    EXPECT_TRUE(listener.calls.empty());
}

// When both particles sit at the same point, the offset is zero and so is the spiky gradient,
// which leaves viscosity as the only force that can act.
TEST(b2SphTest, CoincidentParticlesGetDensityAndDragButNoPressureForce) {
    const float32 mass = 1000.0f * b2_pi * 0.01f * 0.01f;
    EXPECT_FLOAT_EQ(mass * b2SphDensityKernel(0.0f), 1566.681344f * mass);
    EXPECT_EQ(b2SphSpikyGradient(b2Vec2(0.0f, 0.0f)), b2Vec2(0.0f, 0.0f));

    // A large pressure pushes nothing at zero distance; a velocity difference drags fully.
    const float32 density = 1000.0f + 1566.681344f * mass;
    const b2SphParticleState a{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f), mass, density, 50.0f, 0.1f};
    const b2SphParticleState b{b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), mass, density, 50.0f, 0.1f};
    const b2SphPairForce force = b2SphComputeForces(a, b);

    // With mass ≈ 0.3142 and density ≈ 1000 + 492.2 = 1492.2, the expected drag works out to about
    // 0.01 · 14323943 · 2.105e-4 ≈ 30.2. It is positive because B moves in +x and drag pulls A
    // along with it.
    const float32 drag = 0.1f * 14323943.0f * (mass / density) * 0.1f;
    EXPECT_FLOAT_EQ(force.forceOnA.x, drag);
    EXPECT_EQ(force.forceOnA.y, 0.0f);
    EXPECT_FLOAT_EQ(force.forceOnB.x, -drag);
}

TEST(b2SphTest, SpikyGradientIsTheKernelDerivativeTimesTheRawOffset) {
    const b2Vec2 d(0.03f, 0.04f);  // length 0.05
    const b2Vec2 gradient = b2SphSpikyGradient(d);
    // For |d| = 0.05 the scale is −14323943 · 0.0025 ≈ −35810, giving a gradient of about
    // (−1074.3, −1432.4), which points against d. The tolerance of 1e-3 allows for float rounding
    // at that size.
    const float32 scale = -14323943.0f * 0.05f * 0.05f;
    EXPECT_NEAR(gradient.x, scale * 0.03f, 1e-3f);
    EXPECT_NEAR(gradient.y, scale * 0.04f, 1e-3f);
    // An offset of 0.11 is past the limit, so the gradient there is exactly zero rather than a
    // small value.
    EXPECT_EQ(b2SphSpikyGradient(b2Vec2(0.0f, 0.11f)), b2Vec2(0.0f, 0.0f));
}

// The particles are given different densities, pressures and velocities, so equal and opposite
// forces cannot come from symmetry alone.
TEST(b2SphTest, PairForcesAreEqualAndOpposite) {
    const float32 mass = 1000.0f * b2_pi * 0.01f * 0.01f;
    const b2SphParticleState a{b2Vec2(0.0f, 0.0f), b2Vec2(0.2f, 0.1f), mass, 1040.0f, 2.0f, 0.01f};
    const b2SphParticleState b{
        b2Vec2(0.05f, -0.03f), b2Vec2(-0.3f, 0.4f), mass, 1020.0f, 1.0f, 0.01f};

    const b2SphPairForce force = b2SphComputeForces(a, b);

    EXPECT_FLOAT_EQ(force.forceOnA.x, -force.forceOnB.x);
    EXPECT_FLOAT_EQ(force.forceOnA.y, -force.forceOnB.y);
    // The pressure part points from B towards A.
    EXPECT_LT(force.forceOnA.x, 0.0f);
}

// Writing a pressure of 3 by hand checks that the step works pressure out again from the density
// and does not carry an old value forward.
TEST(b2SphTest, IsolatedParticleHasNoPressure) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* a = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    b2SphData record = *a->GetSphData();
    record.pressure = 3.0f;
    a->SetSphData(record);
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(a->GetSphData()->pressure, 0.0f);
    EXPECT_EQ(a->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

// The particles start 0.03 apart, well inside each other's reach, so 60 steps bring many pair
// forces into play. The total momentum can only stay fixed if every pair force is equal and
// opposite.
TEST(b2SphTest, ZeroGravityClusterConservesMomentum) {
    b2World world(b2Vec2(0.0f, 0.0f));
    world.SetAutoClearForces(true);
    std::vector<b2Body*> particles;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            b2Body* p = CreateParticle(world, b2Vec2(0.03f * i + 0.004f * j, 0.03f * j));
            // For a fixed j, (7i + 3j) % 5 takes each value from 0 to 4 once as i runs from 0 to
            // 4, so the x factors from −2 to 2 sum to zero. The y factors j − i also sum to zero,
            // so the starting momentum is 0 in both x and y.
            p->SetLinearVelocity(b2Vec2(0.1f * ((i * 7 + j * 3) % 5 - 2), 0.05f * (j - i)));
            particles.push_back(p);
        }
    }
    const auto momentum = [&] {
        b2Vec2 sum;
        for (const b2Body* p : particles) {
            sum += p->GetMass() * p->GetLinearVelocity();
        }
        return sum;
    };
    const b2Vec2 before = momentum();

    for (int step = 0; step < 60; ++step) {
        world.Step(k_dt, 3, 3);
    }

    const b2Vec2 after = momentum();
    // The tolerance of 1e-5 allows for float rounding across 25 particles and 60 steps.
    EXPECT_NEAR(after.x, before.x, 1e-5f);
    EXPECT_NEAR(after.y, before.y, 1e-5f);
}

// Gravity is on here, so the particles move while they are in range of each other.
TEST(b2SphTest, ParticlePairsAreNeverSolvedAsContacts) {
    b2World world(b2Vec2(0.0f, -9.81f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    for (int i = 0; i < 4; ++i) {
        CreateParticle(world, b2Vec2(0.04f * i, 0.0f));
    }

    for (int step = 0; step < 10; ++step) {
        world.Step(k_dt, 3, 3);
    }

    // Neighbouring pairs 0.04 apart do get Begin and PreSolve, but never PostSolve, so the contact
    // solver never handles them.
    EXPECT_GT(listener.Count("Begin"), 0);
    EXPECT_GT(listener.Count("PreSolve"), 0);
    EXPECT_EQ(listener.Count("PostSolve"), 0);
}

// The particles are 0.08 apart, so only neighbours are in range. Four islands means fluid
// neighbours do not join islands the way contacts do.
TEST(b2SphTest, ParticlesMeetEachOtherOutsideIslands) {
    b2World world(b2Vec2(0.0f, 0.0f));
    // A chain in which each particle touches its neighbours only.
    for (int i = 0; i < 4; ++i) {
        CreateParticle(world, b2Vec2(0.08f * i, 0.0f));
    }
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetStepStatistics().islandCount, 4);
}

// A contact between a particle and a box is an ordinary solved contact, so it joins both bodies
// into one island and reports PostSolve once.
TEST(b2SphTest, ParticleTouchingABoxSharesItsIsland) {
    b2World world(b2Vec2(0.0f, 0.0f));
    RecordingListener listener;
    world.SetContactListener(&listener);
    CreateParticle(world, b2Vec2(0.0f, 0.0f));
    CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.105f), 0.1f, 0.1f);

    world.Step(k_dt, 3, 3);

    EXPECT_EQ(world.GetStepStatistics().islandCount, 1);
    EXPECT_EQ(listener.Count("PostSolve"), 1);
}

// The particle and the circle are 0.05 apart: close enough for a contact to exist, but too far for
// the circles to overlap.
TEST(b2SphTest, ParticleAndOrdinaryCircleCollideAsCircles) {
    b2World world(b2Vec2(0.0f, 0.0f));
    DensityProbe probe;
    world.SetContactListener(&probe);
    b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    // Within the smoothing length but apart as circles: no contact point.
    b2Body* far = CreateCircle(world, b2_dynamicBody, b2Vec2(0.05f, 0.0f), 0.01f);
    world.Step(k_dt, 3, 3);
    // The contact list is not null because the two bounding boxes overlap, but the circle test
    // finds no point, so IsTouching is false.
    EXPECT_FALSE(world.GetContactList()->IsTouching());

    world.DestroyBody(far);
    CreateCircle(world, b2_dynamicBody, b2Vec2(0.015f, 0.0f), 0.01f);
    world.Step(k_dt, 3, 3);
    // A centre gap of 0.015 is less than the two radii, so the shapes now overlap as circles.
    EXPECT_TRUE(world.GetContactList()->IsTouching());
    // No density term for a circle that is not a particle.
    EXPECT_EQ(probe.densityA, 1000.0f);
    EXPECT_EQ(particle->GetSphData()->pressure, 0.0f);
}

TEST(b2SphTest, LargeParticleReachesPolygonsOnlyOnceTheBoxesOverlap) {
    b2World world(b2Vec2(0.0f, 0.0f));
    FluidSettings large;
    large.radius = 0.2f;
    CreateParticle(world, b2Vec2(0.0f, 0.0f), large);
    // The circle overlaps the wall, but the particle's box (0.05 + 0.02 margin) does not.
    CreateBox(world, b2_staticBody, b2Vec2(0.2f, 0.0f), 0.05f, 0.5f);
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetContactCount(), 0);

    b2World nearWorld(b2Vec2(0.0f, 0.0f));
    b2Body* particle = CreateParticle(nearWorld, b2Vec2(0.0f, 0.0f), large);
    CreateBox(nearWorld, b2_staticBody, b2Vec2(0.1f, 0.0f), 0.05f, 0.5f);
    nearWorld.Step(k_dt, 3, 3);
    // With the wall at x = 0.1, the bounding boxes overlap, so the single contact uses the full
    // radius of 0.2 and pushes the particle towards −x.
    ASSERT_EQ(nearWorld.GetContactCount(), 1);
    EXPECT_TRUE(nearWorld.GetContactList()->IsTouching());
    // Pushed out with its full radius.
    EXPECT_LT(particle->GetPosition().x, 0.0f);
}

// Both NaN-like cases are covered: a negative density and infinity must each stop the program at
// SetDensity itself.
TEST(b2SphDeathTest, NegativeDensityStops) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
    const char* const mistake = "a fixture's density must be finite and not negative";
    EXPECT_DEATH(particle->GetFixtureList()->SetDensity(-1.0f), MistakeRegex(mistake));
    EXPECT_DEATH(particle->GetFixtureList()->SetDensity(INFINITY), MistakeRegex(mistake));
}

// Only a step other than 0 presses on the particles, and only on those with a fixture: a particle
// whose record was never set is stepped while it has no fixture yet, and a step of 0 takes it
// with its fixture; the next step other than 0 stops on it.
TEST(b2SphDeathTest, StepStopsOnAParticleWhoseRecordWasNeverSet) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_sphBody;
    b2Body* particle = world.CreateBody(&def);
    world.Step(k_dt, 3, 3);
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    particle->CreateFixture(&circle, 1.0f);
    world.Step(0.0f, 3, 3);
    EXPECT_DEATH(world.Step(k_dt, 3, 3), MistakeRegex("a particle's rest density must be set"));
}

// A record the step cannot work with is refused where it is written, not inside a later step.
TEST(b2SphDeathTest, ARecordTheStepCannotWorkWithIsRefusedWhenSet) {
    // Each case puts a bad value into one field and leaves the others valid, so the expected
    // message can be traced to that one field.
    struct Case {
        float32 restDensity;
        float32 stiffness;
        float32 viscosity;
        const char* mistake;
    };
    const char* const density = "a particle's rest density must be finite and positive";
    const char* const forces = "a particle's stiffness and viscosity must be finite";
    const Case cases[] = {
        {INFINITY, 1.0f, 1.0f, density},  {NAN, 1.0f, 1.0f, density},
        {-INFINITY, 1.0f, 1.0f, density}, {-1e38f, 1.0f, 1.0f, density},
        {0.0f, 1.0f, 1.0f, density},      {1.0f, INFINITY, 1.0f, forces},
        {1.0f, 1.0f, NAN, forces},
    };
    // Each case gets a new world with a freshly created particle, so the record being changed
    // always starts from a valid one.
    for (const Case& c : cases) {
        b2World world(b2Vec2(0.0f, 0.0f));
        b2Body* particle = CreateParticle(world, b2Vec2(0.0f, 0.0f));
        b2SphData record = *particle->GetSphData();
        record.restDensity = c.restDensity;
        record.stiffness = c.stiffness;
        record.viscosity = c.viscosity;
        // The three values are streamed into the failure message to show which case failed, since
        // NaN and infinity cases share messages.
        EXPECT_DEATH(particle->SetSphData(record), MistakeRegex(c.mistake))
            << c.restDensity << " " << c.stiffness << " " << c.viscosity;
    }
    // Only a body created as a particle may take a record, so SetSphData on a dynamic box stops
    // with its own message, even with a default-built record.
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* solid = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.1f, 0.1f);
    EXPECT_DEATH(solid->SetSphData(b2SphData{}),
                 MistakeRegex("only a body created as a particle has a record"));
}

// The second particle, which has a fixture, shares the world so that the fluid pass runs while the
// bare particle is being stepped.
TEST(b2SphTest, AParticleWithoutFixtureIsSteppedAsAPlainBody) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_sphBody;
    b2Body* bare = world.CreateBody(&def);
    CreateParticle(world, b2Vec2(0.0f, 0.0f));
    for (int i = 0; i < 30; ++i) {
        world.Step(k_dt, 3, 3);
    }
    // Checking IsValid first means a NaN position fails with a clear message instead of passing a
    // comparison by accident.
    EXPECT_TRUE(bare->GetPosition().IsValid());
    EXPECT_LT(bare->GetPosition().y, 0.0f) << "it falls like any body";
}

}  // namespace
