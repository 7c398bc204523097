/*
 * Checks the pure helpers behind the level selection and tally pages: the strip's plate geometry
 * and slider mapping, the medal images, the total score, parsing of a level's '#'-separated
 * description, and the effects-volume gauge. Each test feeds in plain numbers or strings and
 * compares the results, so no scene, window or file system is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "pages/effects_gauge.h"
#include "pages/level_description.h"
#include "pages/level_strip.h"
#include "pages/level_tally.h"
#include "profile/save_game_record.h"

namespace tav::scenes {
namespace {

namespace strip = level_strip;

// With 60 levels the strip scrolls 59 plates, one fewer than the table, because the first plate
// already stands at the left edge. Each case counts the unlocked plates among the first 60 and
// checks the opening level and offset. In the 61/5 case the save opens at level 60, but the offset
// stops at -4 plates, which puts the last plate of a five-level table at the edge.
TEST(LevelStripTest, OpensWithTheReachedLevelsPlateAtTheLeftEdge) {
    constexpr float kPlate = 200.0f;
    const float content = strip::contentWidth(60, kPlate);
    EXPECT_EQ(content, 59.0f * kPlate);
    struct Case {
        std::int32_t reached;
        int levels;
        int unlockedPlates;
        int level;
        float offset;
    };
    // Every opening level's plate a whole number of plates in, at the left edge: a save past the
    // table's end opens at its end.
    const Case cases[] = {
        {1, 60, 1, 1, 0.0f},
        {7, 60, 7, 7, -6.0f * kPlate},
        {32, 60, 32, 32, -31.0f * kPlate},
        {61, 60, 60, 60, -59.0f * kPlate},
        {61, 5, 60, 60, -4.0f * kPlate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        int unlocked = 0;
        for (int plate = 0; plate < 60; ++plate)
            unlocked += strip::isUnlocked(plate, c.reached);
        EXPECT_EQ(unlocked, c.unlockedPlates);
        // Plates are counted from zero, so plate unlockedPlates - 1 is the highest one that is
        // open.
        EXPECT_TRUE(strip::isUnlocked(c.unlockedPlates - 1, c.reached));
        EXPECT_EQ(strip::openingLevel(c.reached), c.level);
        EXPECT_EQ(strip::openingOffset(c.reached, c.levels, kPlate), c.offset);
    }
    // The slider's knob follows the offset: a plate's share a level.
    EXPECT_FLOAT_EQ(strip::sliderValueFor(-31.0f * kPlate, content), 31.0f / 59.0f * 100.0f);
    // The slider runs from 0 to 100 as the offset runs from 0 to minus the content width, so
    // -11800 gives 100.
    EXPECT_EQ(strip::sliderValueFor(-content, content), 100.0f);
    // A zero content width must give 0 rather than divide by zero.
    EXPECT_EQ(strip::sliderValueFor(0.0f, 0.0f), 0.0f) << "a one-level table";
}

// Each medal value switches on its own image and every lower one, so gold shows all three.
TEST(LevelStripTest, AMedalShowsItsImageAndEveryLowerOne) {
    struct Case {
        std::int32_t medal;
        bool bronze, silver, gold;
    };
    const Case cases[] = {{medal_none, false, false, false},
                          {medal_bronze, true, false, false},
                          {medal_silver, true, true, false},
                          {medal_gold, true, true, true}};
    for (const Case& c : cases) {
        const strip::MedalImages shown = strip::medalImagesFor(c.medal);
        EXPECT_EQ(shown.bronze, c.bronze) << c.medal;
        EXPECT_EQ(shown.silver, c.silver) << c.medal;
        EXPECT_EQ(shown.gold, c.gold) << c.medal;
    }
}

TEST(LevelStripTest, APlateFarRightScrollsTheStripSoItsPanelFits) {
    constexpr float kPlate = 200.0f;
    const float content = strip::contentWidth(60, kPlate);
    // From offset 0, level 7 is out of view, so the strip moves five plates left and the knob
    // moves to 5/59 of its range, about 8.47.
    const auto seven = strip::scrollToShow(7, 0.0f, kPlate, content);
    ASSERT_TRUE(seven.has_value());
    EXPECT_FLOAT_EQ(seven->offset, -5.0f * kPlate);
    EXPECT_FLOAT_EQ(seven->sliderValue, 5.0f / 59.0f * 100.0f);
    // offsetForSlider inverts sliderValueFor, so the two must agree.
    EXPECT_FLOAT_EQ(strip::offsetForSlider(seven->sliderValue, content), seven->offset)
        << "the knob stands where the strip is";

    // Levels already in view need no scroll, so no value is returned.
    EXPECT_FALSE(strip::scrollToShow(2, 0.0f, kPlate, content).has_value());
    EXPECT_FALSE(strip::scrollToShow(3, 0.0f, kPlate, content).has_value());
    // Scrolled by two and a half plates, level 7 stands in slot 5.
    const auto scrolled = strip::scrollToShow(7, -2.5f * kPlate, kPlate, content);
    ASSERT_TRUE(scrolled.has_value());
    // Here only three plates are added, because the strip already stood two and a half plates in:
    // -500 - 600 gives -1100.
    EXPECT_FLOAT_EQ(scrolled->offset, -2.5f * kPlate - 3.0f * kPlate);
}

TEST(LevelStripTest, ArrowsStepTheSliderAPlateAndStopAtItsEnds) {
    constexpr float kPlate = 200.0f;
    const float content = strip::contentWidth(60, kPlate);
    // One plate on the slider is 100/59, about 1.695 points.
    const float plate = 100.0f / 59.0f;
    // A step past an end is clamped: 99 + 1.695 gives 100, while a step taken from the end itself
    // gives no value.
    EXPECT_EQ(strip::stepRight(99.0f, kPlate, content), 100.0f);
    EXPECT_FALSE(strip::stepRight(100.0f, kPlate, content).has_value());
    EXPECT_FALSE(strip::stepLeft(0.0f, kPlate, content).has_value());
    EXPECT_FLOAT_EQ(*strip::stepLeft(10.0f, kPlate, content), 10.0f - plate);
    // In the same way, 1 - 1.695 is clamped to 0.
    EXPECT_EQ(strip::stepLeft(1.0f, kPlate, content), 0.0f);
    // From a plate's edge an arrow lands on the next plate's edge.
    const float six = strip::sliderValueFor(-6.0f * kPlate, content);
    EXPECT_NEAR(strip::offsetForSlider(*strip::stepRight(six, kPlate, content), content),
                -7.0f * kPlate, 1e-2f);
    // With a content width of 1000, the midpoint 50 maps to -500.
    EXPECT_FLOAT_EQ(strip::offsetForSlider(50.0f, 1000.0f), -500.0f);
}

TEST(LevelStripTest, TheTotalScoreSumsTheReachedLevels) {
    SaveGameProfile profile;
    profile.levels[0].bestScore = 1100;
    profile.levels[1].bestScore = 2000;
    profile.levels[2].bestScore = 777;  // not reached: never counted
    // Only levels below reachedLevel count: reached 2 adds levels 0 and 1, 1100 + 2000 = 3100.
    profile.reachedLevel = 2;
    EXPECT_EQ(strip::totalScore(profile), 3100);
    profile.reachedLevel = 0;
    EXPECT_EQ(strip::totalScore(profile), 0);
    // A reached level past the table's end sums the whole table, here 1100 + 2000 + 777 = 3877.
    profile.reachedLevel = 61;
    EXPECT_EQ(strip::totalScore(profile), 3877);
}

// The story comes first, then a colour/kind token for the rare particle, then goal tokens in the
// same form.
TEST(LevelDescriptionTest, StoryRareParticleAndGoals) {
    const LevelDescription description = parseLevelDescription(u"story#red/gas#green/X#");
    EXPECT_EQ(description.story, u"story");
    ASSERT_TRUE(description.rare.has_value());
    EXPECT_EQ(description.rare->colorName, "red");
    EXPECT_EQ(description.rare->kindName, "gas");
    // rareParticleOf maps the names to numbers; red and gas give 1 and 1.
    const RareParticle rare = rareParticleOf(description);
    EXPECT_EQ(rare.color, 1);
    EXPECT_EQ(rare.state, 1);
    ASSERT_TRUE(description.goals[0].has_value());
    EXPECT_EQ(description.goals[0]->colorName, "green");
    EXPECT_EQ(description.goals[0]->kindName, "X");
    EXPECT_FALSE(description.goals[1] || description.goals[2] || description.goals[3]);
}

TEST(LevelDescriptionTest, OddDescriptionsStayWithinTheirSlots) {
    // Only a story: the panel keeps its icons.
    EXPECT_FALSE(parseLevelDescription(u"just a story").rare.has_value());
    EXPECT_FALSE(parseLevelDescription(u"story#").rare.has_value());
    // An unknown colour gives 0; the walk stops at an empty token.
    const LevelDescription unknown = parseLevelDescription(u"s#mauve/solid##blue/Y#");
    EXPECT_EQ(rareParticleOf(unknown).color, 0);
    // The kind is read on its own, so solid still gives state 2 beside the unknown colour.
    EXPECT_EQ(rareParticleOf(unknown).state, 2);
    // blue/Y follows the empty token, so no goal slot is filled.
    EXPECT_FALSE(unknown.goals[0].has_value());
    // Goals past the fourth are dropped; a last token without "#" is still read.
    const LevelDescription many = parseLevelDescription(u"s#white/liquid#a/1#b/2#c/3#d/4#e/5#");
    // Goals a to d fill the four slots, and e/5 is dropped.
    EXPECT_EQ(many.goals[3]->colorName, "d");
    // cyan/gas has no trailing '#' but is still read, giving colour 6.
    EXPECT_EQ(rareParticleOf(parseLevelDescription(u"s#cyan/gas")).color, 6);
    // A token without "/" is all colour.
    EXPECT_EQ(parseLevelDescription(u"s#blue#").rare->kindName, "");
}

// The slider is volume × 100 and the cog angle is volume × 360, so 0.9 gives 324. The bar scale is
// 0.05 + 0.9 × volume: 0.9 gives 0.86, and the ends give 0.05 and 0.95.
TEST(EffectsGaugeTest, TheSliderBarAndCogsFollowTheVolume) {
    const EffectsGauge nine = effectsGaugeFor(0.9f);
    EXPECT_FLOAT_EQ(nine.sliderValue, 90.0f);
    EXPECT_FLOAT_EQ(nine.barScale, 0.86f);
    EXPECT_FLOAT_EQ(nine.cogAngle, 324.0f);
    EXPECT_FLOAT_EQ(effectsGaugeFor(0.0f).barScale, 0.05f);
    EXPECT_FLOAT_EQ(effectsGaugeFor(1.0f).barScale, 0.95f);
}

}  // namespace
}  // namespace tav::scenes
