/*
 * Checks the default contact filter against a table of category, mask and group settings. Each row
 * is tested directly through b2ContactFilter::ShouldCollide in both fixture orders. It is also
 * tested through the contact count the world reports after one step with two overlapping boxes.
 * Two more cases check that new filter data, or a change of body type, removes an existing contact
 * only at the next step.
 */
#include "Box2D/Dynamics/b2WorldCallbacks.h"

#include <gtest/gtest.h>

#include "world_builders.h"

namespace {

using physics_test::BoxSettings;
using physics_test::CreateBox;
using physics_test::k_dt;

struct FilterCase {
    const char* name;
    b2Filter a;
    b2Filter b;
    bool collide;
};

b2Filter Filter(uint32 category, uint32 mask, int16 group = 0) {
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    filter.groupIndex = group;
    return filter;
}

// The game's particle filters: one category bit per (state, colour), all other matter in bit 0
// and bits 22-31.
const b2Filter k_redLiquid = Filter(1u << 1, 0xFFC00001u | (1u << 1));
const b2Filter k_yellowLiquid = Filter(1u << 2, 0xFFC00001u | (1u << 2));
const b2Filter k_redGas = Filter(1u << 8, 0xFFC00001u | (1u << 8));
const b2Filter k_matter = Filter(0x0001, 0xFFFFFFFF);
const b2Filter k_highMatter = Filter(0x80000000u, 0xFFFFFFFF);

class b2ContactFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(b2ContactFilterTest, DefaultFilterComparesGroupsThenMasks) {
    b2World world(b2Vec2(0.0f, 0.0f));
    BoxSettings a;
    a.filter = GetParam().a;
    BoxSettings b;
    b.filter = GetParam().b;
    b2Body* bodyA = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f, a);
    // Boxes of half size 0.5 with centres 0.5 apart overlap, so a contact exists unless the filter
    // rejects the pair.
    b2Body* bodyB = CreateBox(world, b2_dynamicBody, b2Vec2(0.5f, 0.0f), 0.5f, 0.5f, b);

    b2ContactFilter filter;
    EXPECT_EQ(filter.ShouldCollide(bodyA->GetFixtureList(), bodyB->GetFixtureList()),
              GetParam().collide);
    EXPECT_EQ(filter.ShouldCollide(bodyB->GetFixtureList(), bodyA->GetFixtureList()),
              GetParam().collide);

    // The world makes contacts only for pairs that pass.
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetContactCount(), GetParam().collide ? 1 : 0);
}

// Masks are checked both ways: in MaskMissesCategory B's mask 0xFFFD lacks A's bit 0x2, and in
// OneSidedMask A accepts B but B's mask is 0, so neither pair collides. A shared positive group
// collides even with empty masks, while different groups fall back to the masks. Red liquid's mask
// holds bit 1 and the bits of 0xFFC00001, so it passes other red liquid, bit 0 matter and bit 31,
// but not yellow's bit 2 or red gas's bit 8.
INSTANTIATE_TEST_SUITE_P(
    Filters, b2ContactFilterTest,
    testing::Values(
        FilterCase{"Defaults", b2Filter(), b2Filter(), true},
        FilterCase{"MaskMissesCategory", Filter(0x2, 0xFFFF), Filter(0x4, 0xFFFD), false},
        FilterCase{"OneSidedMask", Filter(0x2, 0x4), Filter(0x4, 0x0), false},
        FilterCase{"SameNegativeGroupNever", Filter(0x1, 0xFFFFFFFF, -1),
                   Filter(0x1, 0xFFFFFFFF, -1), false},
        FilterCase{"SamePositiveGroupAlways", Filter(0x2, 0x0, 3), Filter(0x4, 0x0, 3), true},
        FilterCase{"DifferentGroupsUseMasks", Filter(0x2, 0x0, -1), Filter(0x4, 0xFFFF, -2), false},
        FilterCase{"SameLiquid", k_redLiquid, k_redLiquid, true},
        FilterCase{"OtherColour", k_redLiquid, k_yellowLiquid, false},
        FilterCase{"OtherState", k_redLiquid, k_redGas, false},
        FilterCase{"LiquidAndMatter", k_redLiquid, k_matter, true},
        FilterCase{"HighBitsAreMatter", k_redGas, k_highMatter, true}),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(b2ContactFilterTest, NewFilterDataDropsTheContactAtTheNextStep) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    CreateBox(world, b2_dynamicBody, b2Vec2(0.5f, 0.0f), 0.5f, 0.5f);
    world.Step(k_dt, 3, 3);
    ASSERT_EQ(world.GetContactCount(), 1);

    a->GetFixtureList()->SetFilterData(Filter(0x2, 0x0));
    // The new filter does not remove the contact at once; it is gone only after the next step.
    EXPECT_EQ(world.GetContactCount(), 1);
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetContactCount(), 0);
}

TEST(b2ContactFilterTest, BodiesThatBecomeStaticTogetherLoseTheirContact) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* a = CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
    CreateBox(world, b2_staticBody, b2Vec2(0.5f, 0.0f), 0.5f, 0.5f);
    world.Step(k_dt, 3, 3);
    ASSERT_EQ(world.GetContactCount(), 1);

    // Once the dynamic box becomes kinematic, the pair is kinematic and static, and the next step
    // drops their contact.
    a->SetType(b2_kinematicBody);
    world.Step(k_dt, 3, 3);
    EXPECT_EQ(world.GetContactCount(), 0);
}

}  // namespace
