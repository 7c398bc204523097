/*
 * Tests the level goal checks. kindsTargetsTake collects the distinct particle kinds of a level's
 * targets. findGoalFaults compares a description's "#"-separated rare particle and goal tokens
 * with those kinds and returns each fault in order. goalIconFiles maps a description to the icon
 * paths the detail panel shows.
 */
#include "data_compiler/level_goals.h"

#include <gtest/gtest.h>

#include "data_compiler/particle_names.h"

namespace quillmere::data {
namespace {

// The fields are colour mask, then state, as the cases pair them with names: state 0 is liquid, 1
// gas and 2 solid; mask 1 is red, 4 blue and 7 white.
constexpr ParticleKind redWater{1, 0};
constexpr ParticleKind blueStones{4, 2};
constexpr ParticleKind blueSteam{4, 1};

TEST(LevelGoalsTest, TargetsOfOneKindMakeOneGoal) {
    LevelFile level;
    // Each object stores the kind's state and the colour word built from its mask, so
    // kindsTargetsTake must turn the word back into a mask.
    const auto add = [&](LevelObjectType type, ParticleKind kind) {
        level.objects.push_back({.type = type,
                                 .state = kind.state,
                                 .colour = colourWordOfMask(kind.colour),
                                 .fileName = "target_01"});
    };
    add(LevelObjectType::target, redWater);
    add(LevelObjectType::target, redWater);
    add(LevelObjectType::target, blueStones);
    // The source's blue steam is left out because only targets count, and the two red-water
    // targets give one entry because the result is a set.
    add(LevelObjectType::source, blueSteam);
    EXPECT_EQ(kindsTargetsTake(level), (std::set<ParticleKind>{redWater, blueStones}));
}

TEST(LevelGoalsTest, ADescriptionNamesExactlyTheKindsTheTargetsTake) {
    // The token after the story's "#" is the rare particle, and each later token is a goal. In
    // "Twice.#red/liquid#red/liquid#red/liquid#" the first red/liquid is rare, and the next two
    // name one goal twice.
    const struct {
        const char* description;
        std::set<ParticleKind> taken;
        std::vector<std::string> faults;
    } cases[] = {
        // The rare particle need not be one that a target takes, and goals come in any order.
        {"Red water falls.#blue/gas#red/liquid#", {redWater}, {}},
        {"Красная вода и синие камни.#red/liquid#blue/solid#red/liquid#",
         {redWater, blueStones},
         {}},
        {"No targets at all.#red/liquid#", {}, {}},
        // The old description of a level whose one beaker takes only red water.
        {"Red water and blue stones fall side by side.#red/liquid#blue/solid#red/liquid#",
         {redWater},
         {"names the goal blue/solid, which no target takes"}},
        {"One goal short.#red/liquid#red/liquid#",
         {redWater, blueSteam},
         {"names no goal for blue/gas, which a target takes"}},
        {"Twice.#red/liquid#red/liquid#red/liquid#",
         {redWater},
         {"names the goal red/liquid twice"}},
        {"Five goals.#red/liquid#red/liquid#blue/liquid#blue/gas#blue/solid#white/solid#",
         {redWater, {4, 0}, blueSteam, blueStones, {7, 2}},
         {"names 5 goals; the panel shows four"}},
        {"Unknown names.#pink/liquid#red/fizzy#red#",
         {redWater},
         {"names the rare particle \"pink/liquid\", not one of the seven colours \"/\" liquid, "
          "gas or solid",
          "names the goal \"red/fizzy\", not one of the seven colours \"/\" liquid, gas or solid",
          "names the goal \"red\", not one of the seven colours \"/\" liquid, gas or solid",
          "names no goal for red/liquid, which a target takes"}},
        // Forms the panel cannot read.
        {"Only a story.",
         {redWater},
         {"has no \"#\" after its story, so it names no rare particle and no goals"}},
        {"A story and its hash.#", {redWater}, {"names no rare particle after its story"}},
        {"Unclosed.#red/liquid#red/liquid",
         {redWater},
         {"ends with \"red/liquid\", which no \"#\" closes",
          "names no goal for red/liquid, which a target takes"}},
        {"An empty token hides the goal.#red/liquid##red/liquid#",
         {redWater},
         {"has an empty token, where the panel stops reading",
          "names no goal for red/liquid, which a target takes"}},
        {"Empty rare token.##red/liquid#",
         {redWater},
         {"has an empty token, where the panel stops reading",
          "names no rare particle after its story"}},
    };
    for (const auto& c : cases) {
        // Each case expects the exact list, so a missing, extra or reordered fault fails the test.
        EXPECT_EQ(findGoalFaults(c.description, c.taken), c.faults) << c.description;
    }
}

// The level detail panel shows the rare particle and the first four goals; a fifth has no place.
TEST(LevelGoalsTest, TheIconsShownAreTheRareParticlesAndTheFirstFourGoals) {
    // Nine paths: the white gas rare icon, then a colour indicator and a state indicator for each
    // of the first four goals. purple/solid, the fifth goal, gets none.
    EXPECT_EQ(goalIconFiles("Five goals.#white/gas#red/liquid#green/solid#blue/gas#yellow/liquid#"
                            "purple/solid#"),
              (std::vector<std::string>{
                  "ui_custom/rare_icon/gas_white_rare.png",
                  "ui_custom/object_goal_mini/red_indicator_39_0.png",
                  "ui_custom/object_goal_mini/liquid_indicator_42_32.png",
                  "ui_custom/object_goal_mini/green_indicator_39_0.png",
                  "ui_custom/object_goal_mini/solid_indicator_42_32.png",
                  "ui_custom/object_goal_mini/blue_indicator_39_0.png",
                  "ui_custom/object_goal_mini/gas_indicator_42_32.png",
                  "ui_custom/object_goal_mini/yellow_indicator_39_0.png",
                  "ui_custom/object_goal_mini/liquid_indicator_42_32.png",
              }));
}

}  // namespace
}  // namespace quillmere::data
