#include "workbench/sweep_tries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "workbench/particle_paths.h"

namespace quillmere::workbench {
namespace {

// Two pipes that turn and lie across walls, one charger that does not turn, one flask that
// turns; the pipe and the charger carry particles as the game's do.
SweepStock stock() {
    SweepStock stock{{{"pipes", 2}, {"charger", 1}, {"flask", 1}}, {"pipes", "flask"}, {}};
    stock.passages["pipes"] = {{-50.0f, 0.0f}, 14.0f, {53.0f, 0.0f}, true};
    stock.passages["charger"] = {{0.0f, -43.0f}, 22.0f, {0.0f, 42.0f}, false};
    return stock;
}

// The stock's counts and turns alone: items dropped on the streams only.
SweepStock plainStock() {
    SweepStock plain = stock();
    plain.passages.clear();
    return plain;
}

const std::vector<Placement> kReference = {{"pipes", 10.0f, 20.0f, 90.0f},
                                           {"charger", -30.0f, 40.0f, 0.0f}};

StreamPoints pointsAt(const std::vector<PathPoint>& points) {
    return {points, points};
}

// A pillar 16 pixels wide and 400 high at x 100, in a level 800 wide.
SweepGround pillarGround(std::vector<LevelPoint> wanted) {
    SweepGround ground;
    ground.map.bounds = {
        {-400.0f, -300.0f}, {400.0f, -300.0f}, {400.0f, 300.0f}, {-400.0f, 300.0f}};
    ground.map.obstacles = {
        {{100.0f, -200.0f}, {116.0f, -200.0f}, {116.0f, 200.0f}, {100.0f, 200.0f}}};
    ground.wanted = std::move(wanted);
    return ground;
}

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

    const StreamPoints points = pointsAt({{100.0f, 200.0f, 9}, {-50.0f, 60.0f, 4}});
    const std::vector<SweepTry> tries =
        movedTries(leftOutTry(kReference, 1), plainStock(), points, SweepGround{}, kEveryPlace);
    // The pipe at eight turns at each point, the busiest point first.
    ASSERT_EQ(tries.size(), 2u * 8u);
    for (std::size_t i = 0; i < tries.size(); ++i) {
        ASSERT_EQ(tries[i].placements.size(), 1u);
        EXPECT_EQ(tries[i].placements[0].type, "pipes");
        EXPECT_EQ(tries[i].placements[0].x, i < 8 ? 100.0f : -50.0f);
        EXPECT_EQ(tries[i].placements[0].angle, 45.0f * static_cast<float>(i % 8));
        EXPECT_EQ(tries[i].moved, 0u);
    }
    EXPECT_EQ(tries[1].name, "without 2 charger, pipes at (100, 200) turned 45");
}

TEST(SweepTriesTest, AnItemThatWouldStandInAWallIsNotDroppedThere) {
    // The second point lies inside the pillar: a charger there would be a ghost, a pipe works.
    const StreamPoints points = pointsAt({{0.0f, 0.0f, 9}, {108.0f, 0.0f, 9}});
    const SweepGround ground = pillarGround({});
    EXPECT_EQ(alongPlaces("charger", stock(), points, ground).size(), 1u);
    EXPECT_EQ(alongPlaces("pipes", stock(), points, ground).size(), 16u);
}

TEST(SweepTriesTest, AnAddedItemComesAfterThePlacedOnesWithinTheStock) {
    const StreamPoints points = pointsAt({{5.0f, 6.0f, 1}});
    const SweepGround ground = pillarGround({});
    const std::vector<SweepTry> singles = addedTries({}, plainStock(), points, ground, kEveryPlace);
    ASSERT_EQ(singles.size(), 1u + 8u + 8u);
    EXPECT_EQ(singles[0].name, "charger at (5, 6) turned 0");
    // With the charger placed only the pipes and the flask can be added.
    const SweepTry charger{"charger here", {{"charger", 1.0f, 2.0f, 0.0f}}};
    const std::vector<SweepTry> pairs =
        addedTries(charger, plainStock(), points, ground, kEveryPlace);
    ASSERT_EQ(pairs.size(), 16u);
    EXPECT_EQ(pairs[0].name, "charger here, flask at (5, 6) turned 0");
    for (const SweepTry& pair : pairs) {
        ASSERT_EQ(pair.placements.size(), 2u);
        EXPECT_EQ(pair.placements[0].type, "charger");
        EXPECT_NE(pair.placements[1].type, "charger");
        EXPECT_EQ(pair.placements[1].x, 5.0f);
    }
}

TEST(SweepTriesTest, AnItemsPullAndOutletTurnWithIt) {
    const Passage pipe = stock().passages.at("pipes");
    const struct {
        float angle;
        LevelPoint pull;
        LevelPoint outlet;
    } cases[] = {
        {0.0f, {-40.0f, 5.0f}, {63.0f, 5.0f}},
        // Clockwise on screen, y down: the outlet points down.
        {90.0f, {10.0f, -45.0f}, {10.0f, 58.0f}},
        {180.0f, {60.0f, 5.0f}, {-43.0f, 5.0f}},
    };
    for (const auto& c : cases) {
        const Placement placement{"pipes", 10.0f, 5.0f, c.angle};
        const LevelPoint pull = pullOf(placement, pipe);
        const LevelPoint outlet = outletOf(placement, pipe);
        EXPECT_NEAR(pull.x, c.pull.x, 1e-3f) << c.angle;
        EXPECT_NEAR(pull.y, c.pull.y, 1e-3f) << c.angle;
        EXPECT_NEAR(outlet.x, c.outlet.x, 1e-3f) << c.angle;
        EXPECT_NEAR(outlet.y, c.outlet.y, 1e-3f) << c.angle;
    }
}

TEST(SweepTriesTest, APipeIsLaidAcrossTheWallFromEachSideTowardsWhereTheWaterIsWanted) {
    // A stream on each side of the pillar, each wanted on the other side.
    const StreamPoints points = pointsAt({{160.0f, 0.0f, 9}, {60.0f, 100.0f, 5}});
    const SweepGround ground = pillarGround({{57.0f, 0.0f}, {163.0f, 100.0f}});
    const std::vector<Place> places = acrossPlaces("pipes", stock(), points, ground);
    ASSERT_EQ(places.size(), 2u * kAcrossTurnsPerPoint);
    const Passage pipe = stock().passages.at("pipes");
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].way, "laid across") << i;
        const LevelPoint pull = pullOf(places[i].placement, pipe);
        const LevelPoint outlet = outletOf(places[i].placement, pipe);
        // Its pull on the stream (whole pixels), its outlet beyond the pillar.
        const bool fromRight = i < kAcrossTurnsPerPoint;
        EXPECT_NEAR(pull.x, fromRight ? 160.0f : 60.0f, 1.0f) << i;
        EXPECT_NEAR(pull.y, fromRight ? 0.0f : 100.0f, 1.0f) << i;
        EXPECT_TRUE(fromRight ? outlet.x < 116.0f : outlet.x > 100.0f) << i;
    }
    // The turn that lands nearest comes first at each point: straight across.
    EXPECT_EQ(places[0].placement.angle, 180.0f);
    EXPECT_EQ(places[0].placement.x, 110.0f);
    EXPECT_EQ(places[kAcrossTurnsPerPoint].placement.angle, 0.0f);
}

TEST(SweepTriesTest, APipeIsLaidAcrossOnlyWhereItCarriesWaterOverAWallToWhereItIsWanted) {
    const StreamPoints points = pointsAt({{160.0f, 0.0f, 9}});
    const struct {
        const char* what;
        SweepGround ground;
        const char* type;
    } cases[] = {
        {"no wall between",
         [] {
             SweepGround open = pillarGround({{57.0f, 0.0f}});
             open.map.obstacles.clear();
             return open;
         }(),
         "pipes"},
        {"wanted nowhere near", pillarGround({{-300.0f, 0.0f}}), "pipes"},
        {"an item that reports overlaps", pillarGround({{57.0f, 0.0f}}), "charger"},
        {"an item without a passage", pillarGround({{57.0f, 0.0f}}), "flask"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(acrossPlaces(c.type, stock(), points, c.ground).empty()) << c.what;
    }
}

TEST(SweepTriesTest, APipeLaidAcrossNeverLetsItsWaterOutOfTheLevel) {
    // The level's top edge runs just over the stream: turned 190 the outlet would land nearest,
    // above the edge.
    SweepGround ground = pillarGround({{59.0f, -208.0f}});
    ground.map.bounds = {
        {-400.0f, -195.0f}, {400.0f, -195.0f}, {400.0f, 300.0f}, {-400.0f, 300.0f}};
    const std::vector<Place> places =
        acrossPlaces("pipes", stock(), pointsAt({{160.0f, -190.0f, 9}}), ground);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].placement.angle, 180.0f);
    EXPECT_EQ(places[1].placement.angle, 170.0f);
}

TEST(SweepTriesTest, AnItemThatCannotTurnIsSetBesideTheStreamOnEitherSide) {
    const StreamPoints points = pointsAt({{0.0f, 0.0f, 9}, {100.0f, -43.0f, 9}});
    const std::vector<Place> places = sidewaysPlaces("charger", stock(), points, pillarGround({}));
    // Half the pull over the stream, at the stream's height; at the second point the right-hand
    // one would stand in the pillar.
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].placement.x, -11.0f);
    EXPECT_EQ(places[0].placement.y, 43.0f);
    EXPECT_EQ(places[1].placement.x, 11.0f);
    EXPECT_EQ(places[0].placement.angle, 0.0f);
    EXPECT_EQ(places[2].placement.x, 89.0f);
    EXPECT_EQ(places[0].way, "set beside");
    EXPECT_TRUE(sidewaysPlaces("pipes", stock(), points, pillarGround({})).empty());
    EXPECT_TRUE(sidewaysPlaces("flask", stock(), points, pillarGround({})).empty());
}

TEST(SweepTriesTest, MovesComeRuleByRuleAndTheHeldItemStays) {
    const SweepTry layout{"both", {{"pipes", 0.0f, 0.0f, 0.0f}, {"charger", 0.0f, 0.0f, 0.0f}}};
    const StreamPoints points = pointsAt({{160.0f, 0.0f, 9}});
    const SweepGround ground = pillarGround({{57.0f, 0.0f}});
    const std::vector<SweepTry> tries = movedTries(layout, stock(), points, ground, kEveryPlace);
    // The pipe across, the charger beside, then both dropped on the point.
    ASSERT_EQ(tries.size(), kAcrossTurnsPerPoint + 2u + 8u + 1u);
    EXPECT_EQ(tries[0].moved, 0u);
    EXPECT_EQ(tries[0].name.rfind("both, pipes laid across at", 0), 0u) << tries[0].name;
    EXPECT_EQ(tries[kAcrossTurnsPerPoint].moved, 1u);
    EXPECT_EQ(tries[kAcrossTurnsPerPoint].name.rfind("both, charger set beside at", 0), 0u)
        << tries[kAcrossTurnsPerPoint].name;
    EXPECT_EQ(tries[kAcrossTurnsPerPoint + 2].moved, 0u);
    EXPECT_EQ(tries.back().moved, 1u);
    for (const SweepTry& moved : movedTries(layout, stock(), points, ground, kEveryPlace, 0)) {
        EXPECT_EQ(moved.placements[0].x, 0.0f);
        EXPECT_EQ(moved.moved, 1u);
    }
}

TEST(SweepTriesTest, AnItemIsSwappedForAnotherTypeMovedInEachWay) {
    const StreamPoints points = pointsAt({{160.0f, 0.0f, 9}});
    const SweepGround ground = pillarGround({{57.0f, 0.0f}});
    // The charger for the second pipe laid across, or dropped; or for the flask dropped.
    const std::vector<SweepTry> tries =
        swapMovedTries(kReference, 1, stock(), points, ground, kEveryPlace);
    ASSERT_EQ(tries.size(), kAcrossTurnsPerPoint + 8u + 8u);
    EXPECT_EQ(tries[0].name.rfind("2 charger swapped for pipes laid across at", 0), 0u)
        << tries[0].name;
    for (const SweepTry& swapped : tries) {
        EXPECT_EQ(swapped.placements[0].x, 10.0f);
        EXPECT_NE(swapped.placements[1].type, "charger");
    }
    // The pipe cannot be swapped for the charger: the stock has one, and it stays in place.
    EXPECT_EQ(swapMovedTries({{"pipes", 0.0f, 0.0f, 0.0f}, {"charger", 0.0f, 0.0f, 0.0f}}, 0,
                             stock(), points, ground, kEveryPlace)
                  .size(),
              8u);
}

TEST(SweepTriesTest, StreamPointsKeepTheBusiestAndEveryPointThatCarriesAStream) {
    ParticlePaths paths;
    int ids[30];
    // A stream of 20 particles down one column and a splash of one particle far off.
    for (int i = 0; i < 20; ++i) {
        for (int row = 0; row < 10; ++row) {
            paths.add(&ids[i], 0.0f, static_cast<float>(row) * 48.0f);
        }
    }
    paths.add(&ids[29], 300.0f, 0.0f);
    const StreamPoints points = streamPoints(paths, 3);
    EXPECT_EQ(points.busiest.size(), 3u);
    EXPECT_EQ(points.every.size(), 10u);
    for (const PathPoint& point : points.every) {
        EXPECT_EQ(point.x, 0.0f);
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

TEST(ParticlePathsTest, RunsAreAddedAndComparedCellByCell) {
    int id = 0;
    ParticlePaths empty;
    empty.add(&id, 0.0f, 0.0f);
    ParticlePaths solved;
    solved.add(&id, 0.0f, 0.0f);
    solved.add(&id, 100.0f, 0.0f);
    ParticlePaths both = empty;
    both.merge(solved);
    ASSERT_EQ(both.busiest(8).size(), 2u);
    EXPECT_EQ(both.busiest(8)[0].visits, 2);

    // Where the solution brings particles that do not come there on their own.
    const ParticlePaths aims = solved.beyond(empty);
    ASSERT_EQ(aims.busiest(8).size(), 1u);
    EXPECT_EQ(aims.busiest(8)[0].x, 100.0f);
    ParticlePaths elsewhere;
    elsewhere.add(&id, 200.0f, 0.0f);
    const struct {
        const ParticlePaths& run;
        const ParticlePaths& base;
        bool reaches;
    } cases[] = {
        {solved, empty, true},
        {solved, solved, false},
        {empty, empty, false},
        {elsewhere, empty, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.run.reaches(aims, c.base), c.reaches);
    }
}

}  // namespace
}  // namespace quillmere::workbench
