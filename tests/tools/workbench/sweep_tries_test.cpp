#include "workbench/sweep_tries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "workbench/particle_paths.h"

namespace quillmere::workbench {
namespace {

// Two pipes that turn, one charger that does not, one flask that does.
SweepStock stock() {
    return {{{"pipes", 2}, {"charger", 1}, {"flask", 1}}, {"pipes", "flask"}};
}

const std::vector<Placement> kReference = {{"pipes", 10.0f, 20.0f, 90.0f},
                                           {"charger", -30.0f, 40.0f, 0.0f}};

TEST(SweepTriesTest, ATurnableTypeIsTriedAllRoundAndAFixedOneOnlyUpright) {
    const std::vector<float> turns = turnsOf(stock(), "pipes");
    ASSERT_EQ(turns.size(), 8u);
    EXPECT_EQ(turns.front(), 0.0f);
    EXPECT_EQ(turns.back(), 315.0f);
    EXPECT_EQ(turnsOf(stock(), "charger"), std::vector<float>{0.0f});
}

TEST(SweepTriesTest, TheStockLimitsEveryLayout) {
    const struct {
        std::vector<Placement> layout;
        bool held;
    } cases[] = {
        {{}, true},
        {{{"pipes"}, {"pipes"}, {"charger"}}, true},
        {{{"pipes"}, {"pipes"}, {"pipes"}}, false},
        {{{"charger"}, {"charger"}}, false},
        {{{"coil"}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stockHolds(stock(), c.layout), c.held) << c.layout.size() << " items";
    }
}

TEST(SweepTriesTest, EachItemIsSwappedForEveryOtherTypeInPlace) {
    const std::vector<SweepTry> tries = swapTries(kReference, stock());
    // The pipe for the charger (taken, so refused) or the flask; the charger for the second
    // pipe or the flask.
    ASSERT_EQ(tries.size(), 3u);
    EXPECT_EQ(tries[0].name, "1 pipes swapped for flask");
    EXPECT_EQ(tries[0].placements[0].type, "flask");
    EXPECT_EQ(tries[0].placements[0].angle, 90.0f);
    EXPECT_EQ(tries[0].placements[1].type, "charger");
    EXPECT_EQ(tries[1].placements[1].type, "flask");
    EXPECT_EQ(tries[2].placements[1].type, "pipes");
    EXPECT_EQ(tries[2].placements[1].x, -30.0f);
}

TEST(SweepTriesTest, TheSwappedInTypeThatCannotTurnStandsUpright) {
    const std::vector<Placement> turnedPipe = {{"pipes", 0.0f, 0.0f, 45.0f}};
    const std::vector<SweepTry> tries = swapTries(turnedPipe, stock());
    ASSERT_EQ(tries.size(), 2u);
    EXPECT_EQ(tries[0].placements[0].type, "charger");
    EXPECT_EQ(tries[0].placements[0].angle, 0.0f);
}

TEST(SweepTriesTest, TheRestOfALeftOutLayoutIsMovedAlongTheBusiestPointsFirst) {
    const SweepTry withoutPipe = leftOutTry(kReference, 0);
    EXPECT_EQ(withoutPipe.name, "without 1 pipes");
    ASSERT_EQ(withoutPipe.placements.size(), 1u);
    EXPECT_EQ(withoutPipe.placements[0].type, "charger");
    EXPECT_EQ(leftOutTry(kReference, 1).placements[0].x, 10.0f);

    const std::vector<PathPoint> points = {{100.0f, 200.0f, 9}, {-50.0f, 60.0f, 4}};
    const std::vector<SweepTry> tries = movedTries(leftOutTry(kReference, 1), stock(), points);
    // The pipe at eight turns at each point, the busiest point first.
    ASSERT_EQ(tries.size(), 2u * 8u);
    for (std::size_t i = 0; i < tries.size(); ++i) {
        ASSERT_EQ(tries[i].placements.size(), 1u);
        EXPECT_EQ(tries[i].placements[0].type, "pipes");
        EXPECT_EQ(tries[i].placements[0].x, i < 8 ? 100.0f : -50.0f);
        EXPECT_EQ(tries[i].placements[0].angle, 45.0f * static_cast<float>(i % 8));
    }
    EXPECT_EQ(tries[1].name, "without 2 charger, pipes at (100, 200) turned 45");
}

TEST(SweepTriesTest, AnAddedItemComesAfterThePlacedOnesWithinTheStock) {
    const std::vector<PathPoint> points = {{5.0f, 6.0f, 1}};
    EXPECT_EQ(addedTries({}, stock(), points).size(), 1u + 8u + 8u);
    // With the charger placed only the pipes and the flask can be added.
    const std::vector<SweepTry> pairs =
        addedTries({{"charger", 1.0f, 2.0f, 0.0f}}, stock(), points);
    ASSERT_EQ(pairs.size(), 16u);
    for (const SweepTry& pair : pairs) {
        ASSERT_EQ(pair.placements.size(), 2u);
        EXPECT_EQ(pair.placements[0].type, "charger");
        EXPECT_NE(pair.placements[1].type, "charger");
        EXPECT_EQ(pair.placements[1].x, 5.0f);
    }
}

TEST(ParticlePathsTest, ACellCountsTheParticlesThatComeInAndTheBusiestComeFirst) {
    ParticlePaths paths;
    int ids[4];
    // A particle at rest in a pool is counted once; three particles cross a stream's cell; one
    // particle comes back to the pool twice.
    for (int sample = 0; sample < 10; ++sample) {
        paths.add(&ids[0], 300.0f, 300.0f);
    }
    for (int i = 1; i < 4; ++i) {
        paths.add(&ids[i], 10.0f + static_cast<float>(i), -100.0f);
        paths.add(&ids[i], 10.0f + static_cast<float>(i), -100.0f);
    }
    for (int pass = 0; pass < 2; ++pass) {
        paths.add(&ids[1], 300.0f, 300.0f);
        paths.add(&ids[1], 10.0f, 0.0f);
    }
    const std::vector<PathPoint> points = paths.busiest(8);
    ASSERT_EQ(points.size(), 3u);
    // The stream and the pool tie; ties go by position.
    EXPECT_EQ(points[0].visits, 3);
    EXPECT_EQ(points[0].x, 12.0f);
    EXPECT_EQ(points[0].y, -100.0f);
    EXPECT_EQ(points[1].visits, 3);
    EXPECT_EQ(points[1].x, 300.0f);
    EXPECT_EQ(points[2].visits, 2);
    EXPECT_EQ(points[2].y, 0.0f);
}

TEST(ParticlePathsTest, ChosenPointsStayApartAndWithinTheCount) {
    ParticlePaths paths;
    int ids[40];
    // A stream down one column, a cell a step.
    for (int i = 0; i < 40; ++i) {
        paths.add(&ids[i], 0.0f, static_cast<float>(i) * ParticlePaths::kCell);
    }
    const std::vector<PathPoint> points = paths.busiest(100);
    ASSERT_GE(points.size(), 2u);
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GE(std::abs(points[i].y - points[i - 1].y), ParticlePaths::kSpacing);
    }
    EXPECT_EQ(paths.busiest(3).size(), 3u);
    paths.add(&ids[0], std::nanf(""), 0.0f);
    EXPECT_EQ(paths.busiest(100).size(), points.size());
}

}  // namespace
}  // namespace quillmere::workbench
