/*
 * Checks the collision filter that gives each particle state and colour its own category bit, and
 * the colour-to-RGBA table. It also checks, through particles actually emitted by the liquid, gas
 * and solid sources, that Box2D's contact filter lets a particle touch only its own exact state
 * and colour, plus ordinary matter.
 */
#include "actors/particle_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2World.h"
#include "Box2D/Dynamics/b2WorldCallbacks.h"
#include "actors/gas_source.h"
#include "actors/liquid_source.h"
#include "actors/particle_art.h"
#include "actors/removal_set.h"
#include "actors/solid_source.h"

namespace {

TEST(ParticleFilterTest, EachStateAndColourOwnsOneCategoryBit) {
    struct Case {
        ParticleState state;
        int colour;
        std::uint32_t category;
    };
    // Each state takes a run of seven bits by colour: liquid colour c is bit c (2 → 0x4), gas
    // colour c is bit c + 7 (4 → bit 11, 0x800), and solid colour c is bit c + 14 (7 → bit 21,
    // 0x200000).
    const Case cases[] = {
        {state_liquid, 1, 0x2},   {state_liquid, 2, 0x4},     {state_liquid, 7, 0x80},
        {state_gas, 1, 0x100},    {state_gas, 4, 0x800},      {state_gas, 7, 0x4000},
        {state_solid, 1, 0x8000}, {state_solid, 6, 0x100000}, {state_solid, 7, 0x200000},
    };
    for (const Case& c : cases) {
        const auto colour = static_cast<ParticleColor>(c.colour);
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " colour " << c.colour);
        EXPECT_EQ(particleCategoryBits(c.state, colour), c.category);
        // The mask keeps bit 0 and bits 22 to 31, which no particle uses, plus the particle's own
        // bit. So a particle meets matter on those bits and other particles of its exact state and
        // colour only.
        EXPECT_EQ(particleMaskBits(c.state, colour), 0xFFC00001u | c.category);
        const b2Filter filter = particleFilter(c.state, colour);
        EXPECT_EQ(filter.categoryBits, c.category);
        EXPECT_EQ(filter.maskBits, 0xFFC00001u | c.category);
        // Group index 0 leaves the decision to category and mask alone.
        EXPECT_EQ(filter.groupIndex, 0);
    }

    // The 21 pairs take bits 1 to 21, each once.
    std::uint32_t all = 0;
    for (int state = 0; state < kParticleStateCount; ++state) {
        // Colours start at 1: colour none has no bit.
        for (int colour = 1; colour <= kParticleColorCount; ++colour) {
            const std::uint32_t bit = particleCategoryBits(static_cast<ParticleState>(state),
                                                           static_cast<ParticleColor>(colour));
            // A bit already seen would mean two pairs collide as one kind.
            EXPECT_EQ(all & bit, 0u);
            all |= bit;
        }
    }
    // 0x3FFFFE is bits 1 to 21 set, with bit 0 clear.
    EXPECT_EQ(all, 0x3FFFFEu);
}

TEST(ParticleFilterTest, ColourTable) {
    const std::uint32_t expected[] = {0x000000FF, 0xFF2C2CFF, 0xFFE400FF, 0xFF8400FF,
                                      0x3192FFFF, 0xB47CFFFF, 0x6ED83AFF, 0xFFFFFFFF};
    // Colour 0 has an entry too, although no particle carries it.
    for (int colour = 0; colour <= 7; ++colour) {
        EXPECT_EQ(particleColorRGBA(static_cast<ParticleColor>(colour)), expected[colour])
            << "colour " << colour;
    }
}

// Colour none is refused by an assertion rather than mapped to some bit.
TEST(ParticleFilterDeathTest, NoParticleHasColourNone) {
    EXPECT_DEATH(particleCategoryBits(state_liquid, color_none),
                 "isParticleState\\(state\\) && isParticleColor\\(colour\\)");
}

// Particles made by the sources, judged by the world's own filter.
class ParticleCollisionTest : public testing::Test {
  protected:
    template <class Kind>
    Source& makeSource(int colour) {
        // The vector holds pointers, so the reference returned stays valid as more sources are
        // added; all sources share the fixture's world, removal set and art.
        sources_.push_back(std::make_unique<Kind>(0.13f, world_, removals_, art_));
        sources_.back()->setColor(static_cast<ParticleColor>(colour));
        return *sources_.back();
    }

    static b2Fixture* emit(Source& source) {
        // The emitted body's first fixture is the one whose filter is judged.
        return source.emit(b2Vec2(0.0f, 0.0f))->GetFixtureList();
    }

    b2World world_{b2Vec2(0.0f, -9.81f)};
    RemovalSet removals_;
    ParticleArt art_;
    std::vector<std::unique_ptr<Source>> sources_;
};

TEST_F(ParticleCollisionTest, ParticlesMeetOnlyTheirOwnStateAndColour) {
    Source& yellowLiquids = makeSource<LiquidSource>(2);
    b2Fixture* yellowLiquid = emit(yellowLiquids);
    b2Fixture* otherYellowLiquid = emit(yellowLiquids);
    b2Fixture* orangeLiquid = emit(makeSource<LiquidSource>(3));
    b2Fixture* yellowGas = emit(makeSource<GasSource>(2));
    b2Fixture* yellowSolid = emit(makeSource<SolidSource>(2));

    b2BodyDef wallDef;
    b2Body* wall = world_.CreateBody(&wallDef);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    // The wall keeps the default filter and stands for ordinary matter.
    b2Fixture* plainWall = wall->CreateFixture(&box, 0.0f);

    b2ContactFilter filter;
    // Box2D requires each fixture's mask to hold the other's category; two yellow liquids share
    // their bit, so the test passes both ways.
    EXPECT_TRUE(filter.ShouldCollide(yellowLiquid, otherYellowLiquid));
    // Orange liquid has a different bit, so neither mask holds the other's category.
    EXPECT_FALSE(filter.ShouldCollide(yellowLiquid, orangeLiquid));
    EXPECT_FALSE(filter.ShouldCollide(yellowLiquid, yellowGas));
    EXPECT_FALSE(filter.ShouldCollide(yellowLiquid, yellowSolid));
    EXPECT_FALSE(filter.ShouldCollide(yellowGas, yellowSolid));
    for (b2Fixture* particle : {yellowLiquid, orangeLiquid, yellowGas, yellowSolid}) {
        // Every particle mask keeps bit 0, the default category the wall has.
        EXPECT_TRUE(filter.ShouldCollide(particle, plainWall));
    }

    // Matter whose mask leaves out a particle's bit lets that particle through.
    b2Filter sieve;
    // The sieve keeps the default category but drops yellow liquid's bit from its mask.
    sieve.maskBits = ~particleCategoryBits(state_liquid, static_cast<ParticleColor>(2));
    plainWall->SetFilterData(sieve);
    EXPECT_FALSE(filter.ShouldCollide(yellowLiquid, plainWall));
    EXPECT_TRUE(filter.ShouldCollide(orangeLiquid, plainWall));
}

}  // namespace
