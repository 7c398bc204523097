/*
 * Tests the particle sources through a real Box2D world. It checks when a tap and a non-tap source
 * emit, what each emitted body carries and how far emissions scatter. It also checks how a full
 * source of 200 reuses or replaces its oldest particle, when particles expire, and how destroying
 * or reusing a particle keeps the shared removal set in step. The fixture owns every source and
 * hands each the same world, removal set and art, so the world's body counts cover all sources at
 * once.
 */
#include "actors/source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "actors/gas_source.h"
#include "actors/liquid_source.h"
#include "actors/particle_art.h"
#include "actors/particle_filter.h"
#include "actors/removal_set.h"
#include "actors/solid_source.h"

namespace {

// One update at 60 updates per second; the tap schedule is counted in these updates.
constexpr float kStep = 1.0f / 60.0f;

class SourceTest : public testing::Test {
  protected:
    template <class Kind>
    Source& makeSource(int colour = 4) {
        sources_.push_back(std::make_unique<Kind>(0.13f, world_, removals_, art_));
        sources_.back()->setColor(static_cast<ParticleColor>(colour));
        return *sources_.back();
    }

    // A tap's source: endless, its first emission due 3.13 s after it was made.
    Source& makeTap() {
        Source& source = makeSource<LiquidSource>();
        source.openAsTap();
        return source;
    }

    // Lists bodies in the order the source visits them; the reuse tests show the oldest comes
    // first.
    static std::vector<b2Body*> bodiesOf(const Source& source) {
        std::vector<b2Body*> bodies;
        source.forEachParticle([&](b2Body* body, float) { bodies.push_back(body); });
        return bodies;
    }

    b2World world_{b2Vec2(0.0f, -9.81f)};
    RemovalSet removals_;
    ParticleArt art_;
    std::vector<std::unique_ptr<Source>> sources_;
};

// The loop stops at 189 + 3 × 17 = 240, so exactly four emissions fall inside it.
TEST_F(SourceTest, ATapEmitsFirstAtUpdate189ThenEvery17) {
    Source& tap = makeTap();
    std::vector<int> emissions;
    for (int update = 1; update <= 189 + 3 * 17; ++update) {
        const std::uint32_t before = tap.getParticleCount();
        tap.update(kStep);
        // An emission shows only as a change in the particle count.
        if (tap.getParticleCount() != before) {
            emissions.push_back(update);
        }
    }
    EXPECT_EQ(emissions, (std::vector<int>{189, 206, 223, 240}));
}

TEST_F(SourceTest, ASourceThatIsNotATapEmitsOnlyWhenAsked) {
    Source& source = makeSource<GasSource>();
    // 600 updates are ten seconds with nothing left to give, and nothing is emitted.
    for (int update = 0; update < 600; ++update) {
        source.update(kStep);
    }
    EXPECT_EQ(source.getParticleCount(), 0u);

    // Particles left to give are emitted by itself, one per due update.
    source.setRemaining(2);
    // With two to give, the source emits one per due update until the remaining count reaches
    // zero.
    for (int update = 0; update < 600; ++update) {
        source.update(kStep);
    }
    EXPECT_EQ(source.getParticleCount(), 2u);
    EXPECT_EQ(source.getRemaining(), 0u);
}

TEST_F(SourceTest, ParticlesCarryTheirSourceAndItsFilter) {
    struct Case {
        Source* source;
        b2BodyType type;
        ParticleState state;
    };
    // Liquid and gas become SPH bodies and solid a plain dynamic body; all three use colour 5.
    const Case cases[] = {{&makeSource<LiquidSource>(5), b2_sphBody, state_liquid},
                          {&makeSource<GasSource>(5), b2_sphBody, state_gas},
                          {&makeSource<SolidSource>(5), b2_dynamicBody, state_solid}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        b2Body* body = c.source->emit(b2Vec2(1.0f, 2.0f));
        EXPECT_EQ(body->GetType(), c.type);
        // The source is reachable both from the body and from its SPH data.
        EXPECT_EQ(sourceOfParticle(*body), c.source);
        EXPECT_EQ(body->GetSphData()->emitterData, c.source);
        const b2Fixture* fixture = body->GetFixtureList();
        // The fixture's user data is read first as the shared FixtureUserData base, then narrowed
        // to the particle record that the tag check below confirms.
        const auto* record = static_cast<const ParticleUserData*>(
            static_cast<const FixtureUserData*>(fixture->GetUserData()));
        EXPECT_EQ(record->tag, UDParticleTag);
        EXPECT_EQ(record->state, c.state);
        EXPECT_EQ(record->colour, 5);
        EXPECT_EQ(fixture->GetFilterData().categoryBits,
                  particleCategoryBits(c.state, static_cast<ParticleColor>(5)));
        // The 0.03 tolerance covers each kind's scatter around the emission point.
        EXPECT_NEAR(body->GetPosition().x, 1.0f, 0.03f);
        EXPECT_NEAR(body->GetPosition().y, 2.0f, 0.03f);
    }
    // A further emission from each source, read only for its SPH constants.
    const b2SphData* liquid = cases[0].source->emit(b2Vec2())->GetSphData();
    EXPECT_EQ(liquid->restDensity, 1000.0f);
    EXPECT_EQ(liquid->viscosity, 0.01f);
    EXPECT_EQ(liquid->flags, 0u);
    const b2SphData* gas = cases[1].source->emit(b2Vec2())->GetSphData();
    EXPECT_EQ(gas->restDensity, 0.598f);
    EXPECT_EQ(gas->viscosity, 1.2e-5f);
}

// Offsets and angles come from the game's 15-bit generator: a generator of wider results would
// scatter them far beyond these bounds.
TEST_F(SourceTest, EmissionScatterStaysWithinItsBounds) {
    Source& liquid = makeSource<LiquidSource>();
    Source& gas = makeSource<GasSource>();
    Source& solid = makeSource<SolidSource>();
    float gasLeast = 1.0f;
    float gasMost = -1.0f;
    for (int i = 0; i < 200; ++i) {
        const b2Vec2 drop = liquid.emit(b2Vec2(0.0f, 0.0f))->GetPosition();
        // Liquid scatters only sideways, by at most 0.0005, and never vertically.
        EXPECT_LE(std::abs(drop.x), 0.0005f);
        EXPECT_EQ(drop.y, 0.0f);
        const b2Vec2 puff = gas.emit(b2Vec2(0.0f, 0.0f))->GetPosition();
        EXPECT_LE(std::abs(puff.x), 0.025f);
        EXPECT_LE(std::abs(puff.y), 0.025f);
        gasLeast = std::min(gasLeast, puff.x);
        gasMost = std::max(gasMost, puff.x);
        const float angle = solid.emit(b2Vec2(0.0f, 0.0f))->GetAngle();
        // A solid particle gets a starting angle in [0, 2π).
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 6.2832f);
    }
    // Over 200 puffs the sideways offset must pass ±0.02, so the scatter really spans its bounds
    // and does not stay near zero.
    EXPECT_LT(gasLeast, -0.02f);
    EXPECT_GT(gasMost, 0.02f);
}

TEST_F(SourceTest, The201stEmissionReusesTheOldestParticle) {
    for (Source* source :
         {&makeSource<LiquidSource>(), &makeSource<GasSource>(), &makeSource<SolidSource>()}) {
        // The bodies are filled to 200 and set moving, so reuse shows up as a reset velocity.
        for (int i = 0; i < 200; ++i) {
            b2Body* body = source->emit(b2Vec2(0.1f * static_cast<float>(i), 0.0f));
            body->SetLinearVelocity(b2Vec2(1.0f, 1.0f));
        }
        const std::vector<b2Body*> before = bodiesOf(*source);
        const int32 bodyCount = world_.GetBodyCount();

        // A full source takes its oldest body rather than making one, so the world's body count
        // does not change.
        b2Body* reused = source->emit(b2Vec2(50.0f, 60.0f));
        EXPECT_EQ(reused, before.front());
        EXPECT_EQ(source->getParticleCount(), 200u);
        EXPECT_EQ(world_.GetBodyCount(), bodyCount);
        const std::vector<b2Body*> after = bodiesOf(*source);
        // The reused body moves to the back, and the second oldest becomes the front.
        EXPECT_EQ(after.back(), reused);
        EXPECT_EQ(after.front(), before[1]);
        // Liquid's sideways scatter is why x is matched within 0.001 but y exactly.
        EXPECT_NEAR(reused->GetPosition().x, 50.0f, 0.001f);
        EXPECT_EQ(reused->GetPosition().y, 60.0f);
        EXPECT_EQ(reused->GetLinearVelocity().x, 0.0f);
        EXPECT_EQ(reused->GetLinearVelocity().y, 0.0f);
        EXPECT_TRUE(reused->IsActive());
    }
}

TEST_F(SourceTest, ParticlesExpireAt75Seconds) {
    Source& source = makeSource<SolidSource>();
    source.emit(b2Vec2());
    source.update(74.9f);
    // Zero-length updates let the expiry check run without adding age: at 74.9 s the particle
    // stays.
    source.update(0.0f);
    EXPECT_EQ(source.getParticleCount(), 1u) << "74.9 s old";
    source.update(0.1f);
    // The source's age is the sum of the updates given, 74.9 + 0.1 = 75.0.
    EXPECT_EQ(source.getAge(), 75.0f);
    source.update(0.0f);
    // At 75.0 s the particle is gone, and its body is destroyed in the world as well as dropped
    // from the source.
    EXPECT_EQ(source.getParticleCount(), 0u) << "75.0 s old";
    EXPECT_EQ(world_.GetBodyCount(), 0);
}

TEST_F(SourceTest, GasRisesAndLiquidFalls) {
    Source& gas = makeSource<GasSource>();
    Source& liquid = makeSource<LiquidSource>();
    b2Body* bubble = gas.emit(b2Vec2(0.0f, 0.0f));
    b2Body* drop = liquid.emit(b2Vec2(5.0f, 0.0f));
    // With auto-clear on, forces applied between steps last for one step only.
    world_.SetAutoClearForces(true);
    for (int i = 0; i < 60; ++i) {
        world_.Step(kStep, 3, 3);
        gas.update(kStep);
        liquid.update(kStep);
    }
    // After sixty steps under gravity the gas has risen and is still rising, while the liquid has
    // fallen.
    EXPECT_GT(bubble->GetPosition().y, 0.0f);
    EXPECT_GT(bubble->GetLinearVelocity().y, 0.0f);
    EXPECT_LT(drop->GetPosition().y, 0.0f);
}

// A particle consumed during a step (in the removal set) that its source destroys or reuses
// before the removal pass must leave the set, or the pass would destroy it a second time.
TEST_F(SourceTest, DestroyingOrReusingAParticleTakesItOutOfTheRemovalSet) {
    Source& source = makeSource<LiquidSource>();
    b2Body* expiring = source.emit(b2Vec2());
    // The particle is put in the removal set as if it had been consumed during a step.
    removals_.insert(expiring);
    source.update(75.0f);
    // Expiry destroys the body and takes it out of the set in the same update.
    source.update(0.0f);
    EXPECT_FALSE(removals_.contains(expiring));
    EXPECT_EQ(world_.GetBodyCount(), 0);

    removals_.insert(source.emit(b2Vec2()));
    removals_.insert(source.emit(b2Vec2()));
    // Destroying every particle also clears both pending entries from the set.
    source.destroyAllParticles();
    EXPECT_TRUE(removals_.empty());
    EXPECT_EQ(source.getParticleCount(), 0u);
    EXPECT_EQ(world_.GetBodyCount(), 0);

    for (int i = 0; i < 200; ++i) {
        source.emit(b2Vec2(0.1f * static_cast<float>(i), 0.0f));
    }
    const std::vector<b2Body*> full = bodiesOf(source);
    // The two oldest are now pending removal.
    removals_.insert(full[0]);
    removals_.insert(full[1]);
    // The oldest is pending removal: it goes, and the new particle is a fresh body.
    b2Body* fresh = source.emit(b2Vec2(30.0f, 0.0f));
    // Only full[1] is left; the body count stays at 200 − 1 + 1 = 200.
    EXPECT_EQ(removals_.size(), 1u);
    EXPECT_FALSE(removals_.contains(fresh));
    EXPECT_TRUE(removals_.contains(full[1]));
    EXPECT_EQ(source.getParticleCount(), 200u);
    EXPECT_EQ(world_.GetBodyCount(), 200);
    // A fresh body starts at rest, just as a reused one is reset to rest.
    EXPECT_EQ(fresh->GetLinearVelocity().y, 0.0f);
}

TEST_F(SourceTest, ForgettingAParticleLeavesTheOthers) {
    Source& source = makeSource<SolidSource>();
    b2Body* first = source.emit(b2Vec2());
    b2Body* second = source.emit(b2Vec2(1.0f, 0.0f));
    // The first call finds the body among the source's particles and drops it; the second finds
    // nothing.
    EXPECT_TRUE(source.forgetParticle(first));
    EXPECT_FALSE(source.forgetParticle(first));
    EXPECT_EQ(bodiesOf(source), std::vector<b2Body*>{second});
    // Forgetting leaves the body in the world, so the test destroys it itself.
    world_.DestroyBody(first);
}

}  // namespace
