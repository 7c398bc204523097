/*
 * Checks the apparatus_types catalogue. The tests cover its totals, name uniqueness and lookup,
 * that fixed types are neither placeable nor have icons, and the "hoizontal" spelling of big
 * horizontal timers. They also check the colour numbers of timers and chargers, and that
 * solid_filter reuses the filter's file.
 */
#include "elements/catalog/apparatus_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

TEST(ApparatusTypesTest, FiftyFourTypesOfWhichEighteenArePlaceable) {
    const auto types = apparatus_types::all();
    EXPECT_EQ(types.size(), 54u);
    EXPECT_EQ(std::count_if(types.begin(), types.end(),
                            [](const ApparatusType& type) { return type.placeable; }),
              18);
    std::set<std::string_view> names;
    for (const ApparatusType& type : types) {
        // insert returns false as its second value when the name was already seen, which marks a
        // duplicate.
        EXPECT_TRUE(names.insert(type.name).second) << type.name;
        // find must return the address of the entry inside the same table, not an equal copy.
        EXPECT_EQ(apparatus_types::find(type.name), &type);
    }
    for (const char* fixed :
         {"tappo", "button", "solid_generator", "fill_button_01", "gas_generator", "bonus_white",
          "bonus_green", "bonus_blue", "timer_small_vertical_blue"}) {
        ASSERT_NE(apparatus_types::find(fixed), nullptr) << fixed;
        EXPECT_FALSE(apparatus_types::isPlaceable(fixed)) << fixed;
        // Fixed types have an empty icon path.
        EXPECT_EQ(apparatus_types::iconFile(fixed), "") << fixed;
    }
}

TEST(ApparatusTypesTest, TheBigHorizontalTimersAreSpeltHoizontal) {
    // The correctly spelt big timer is absent, and objectFile of an unknown name is empty.
    EXPECT_EQ(apparatus_types::find("timer_big_horizontal_red"), nullptr);
    EXPECT_EQ(apparatus_types::objectFile("timer_big_horizontal_red"), "");
    const ApparatusType* timer = apparatus_types::find("timer_big_hoizontal_red");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->behaviour, ApparatusBehaviour::timer);
    EXPECT_EQ(apparatus_types::objectFile("timer_big_hoizontal_red"),
              "alembics/timer_big_hoizontal_red.albo");
    // Only the big timers carry the misspelling; the small ones are spelt correctly.
    EXPECT_EQ(apparatus_types::find("timer_small_hoizontal_red"), nullptr);
    EXPECT_NE(apparatus_types::find("timer_small_horizontal_red"), nullptr);
}

TEST(ApparatusTypesTest, TimersTakeTheColourTheirNameSays) {
    // The colour number each timer name's word maps to.
    const std::pair<const char*, int> colours[] = {{"yellow", 2}, {"white", 7},  {"red", 1},
                                                   {"purple", 5}, {"orange", 3}, {"green", 6},
                                                   {"blue", 4}};
    int timers = 0;
    for (const char* shape :
         {"big_hoizontal", "small_horizontal", "small_vertical", "big_vertical"}) {
        for (const auto& [word, colour] : colours) {
            const std::string name = std::string("timer_") + shape + "_" + word;
            const ApparatusType* type = apparatus_types::find(name);
            ASSERT_NE(type, nullptr) << name;
            EXPECT_EQ(type->colour, colour) << name;
            EXPECT_EQ(type->sound, "audio/sfx/timer_wall.wav");
            EXPECT_FALSE(type->soundLoops);
            EXPECT_TRUE(type->rotatable);
            ++timers;
        }
    }
    // Four shapes times seven colours gives 28 timers, all of them found.
    EXPECT_EQ(timers, 28);
}

TEST(ApparatusTypesTest, ChargersMakeTheColourOfTheirMask) {
    // Chargers use their own numbering: green and yellow differ from the timers' numbers.
    const std::pair<const char*, int> chargers[] = {{"red", 1},    {"green", 2},  {"blue", 4},
                                                    {"yellow", 3}, {"purple", 5}, {"cyan", 6}};
    for (const auto& [word, colour] : chargers) {
        const ApparatusType* type = apparatus_types::find(std::string("electro_charger_") + word);
        ASSERT_NE(type, nullptr) << word;
        EXPECT_EQ(type->behaviour, ApparatusBehaviour::charger);
        EXPECT_EQ(type->colour, colour) << word;
        EXPECT_TRUE(type->soundLoops);
    }
}

TEST(ApparatusTypesTest, TheSolidFilterIsTheFilterUnderAnotherName) {
    const ApparatusType* solidFilter = apparatus_types::find("solid_filter");
    ASSERT_NE(solidFilter, nullptr);
    // Paths come from the file field rather than the name, so solid_filter resolves to filter's
    // object file and icon.
    EXPECT_EQ(solidFilter->file, "filter");
    EXPECT_EQ(solidFilter->behaviour, ApparatusBehaviour::filter);
    EXPECT_TRUE(apparatus_types::isPlaceable("solid_filter"));
    EXPECT_EQ(apparatus_types::objectFile("solid_filter"), "alembics/filter.albo");
    EXPECT_EQ(apparatus_types::iconFile("solid_filter"), "alembics/icons/filter_icon.png");
    EXPECT_EQ(apparatus_types::iconFile("flask"), "alembics/icons/flask_icon.png");
}

}  // namespace
