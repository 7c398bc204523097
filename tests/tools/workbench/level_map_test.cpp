#include "workbench/level_map.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <algorithm>
#include <cmath>

#include "headless_game_test.h"
#include "workbench/level_run.h"
#include "workbench/sweep_stock.h"

namespace quillmere::workbench {
namespace {

// A square of 10 pixels, its corners clockwise on screen, and a line of two corners.
const Outline kSquare = {{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
const Outline kLine = {{20.0f, 0.0f}, {20.0f, 10.0f}};

TEST(LevelMapTest, APointIsInsideAConvexOutlineOrOnItsEdge) {
    const struct {
        LevelPoint point;
        bool inside;
    } cases[] = {
        {{5.0f, 5.0f}, true},   {{0.0f, 5.0f}, true},   {{10.0f, 10.0f}, true},
        {{-1.0f, 5.0f}, false}, {{5.0f, 11.0f}, false}, {{15.0f, 15.0f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contains(kSquare, c.point), c.inside) << c.point.x << ", " << c.point.y;
        // Turned the other way round, the outline holds the same points.
        const Outline reversed(kSquare.rbegin(), kSquare.rend());
        EXPECT_EQ(contains(reversed, c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    EXPECT_TRUE(blocked({kLine, kSquare}, {5.0f, 5.0f}));
    EXPECT_TRUE(blocked({kLine, kSquare}, {20.0f, 4.0f}));
    EXPECT_FALSE(blocked({kLine, kSquare}, {15.0f, 4.0f}));
}

TEST(LevelMapTest, ASegmentCrossesAnOutlineThroughItOrEndingInIt) {
    const struct {
        LevelPoint a;
        LevelPoint b;
        bool crosses;
    } cases[] = {
        {{-5.0f, 5.0f}, {15.0f, 5.0f}, true},     // straight through
        {{-5.0f, 5.0f}, {5.0f, 5.0f}, true},      // ends inside
        {{-5.0f, -5.0f}, {15.0f, 15.0f}, true},   // through two corners
        {{-5.0f, 12.0f}, {15.0f, 12.0f}, false},  // passes below
        {{-5.0f, 0.0f}, {-1.0f, 0.0f}, false},    // on its edge's line, short of it
        {{12.0f, -5.0f}, {12.0f, 15.0f}, false},  // passes beside
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crosses(kSquare, c.a, c.b), c.crosses)
            << c.a.x << ", " << c.a.y << " to " << c.b.x << ", " << c.b.y;
    }
    EXPECT_TRUE(crosses(kLine, {15.0f, 5.0f}, {25.0f, 5.0f}));
    EXPECT_FALSE(crosses(kLine, {15.0f, 15.0f}, {25.0f, 15.0f}));
}

// Level 22 as kept for the sweep's test, laid over the game's data folder so that it holds still
// while the game's level changes: a shaft of two pillars and two long walls under a purple
// trapdoor, the beaker at its foot, two taps above, two pipes in the stock.
class LevelMapGameTest : public HeadlessGameTest {
  protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        ASSERT_NE(PHYSFS_mount(SWEEP_FIXTURE_DIR, nullptr, 0), 0);
    }
};

TEST_F(LevelMapGameTest, TheMapHoldsTheWallsTheTargetsAndTheKeys) {
    const LevelEntry entry = findLevelEntry(*game_, "level_22.level");
    LevelRun run(*game_, entry);
    run.frame();
    const LevelMap map = mapLevel(run.scene());
    // The shaft's right-hand wall, the trapdoor's wall.
    EXPECT_TRUE(blocked(map.obstacles, {120.0f, 100.0f}));
    EXPECT_TRUE(blocked(map.obstacles, {80.0f, -40.0f}));
    EXPECT_FALSE(blocked(map.obstacles, {80.0f, 100.0f}));
    // The beaker and the dial.
    ASSERT_EQ(map.goals.size(), 2u);
    const auto near = [&](float x, float y) {
        return std::any_of(map.goals.begin(), map.goals.end(), [&](const LevelPoint& goal) {
            return std::hypot(goal.x - x, goal.y - y) < 1.0f;
        });
    };
    EXPECT_TRUE(near(80.0f, 290.0f));
    EXPECT_TRUE(near(80.0f, -40.0f));
    // The level is 1280 by 720 around its centre.
    EXPECT_TRUE(contains(map.bounds, {639.0f, 359.0f}));
    EXPECT_FALSE(contains(map.bounds, {0.0f, -361.0f}));
}

TEST_F(LevelMapGameTest, TheStockIsProbedForTurnsAndPassages) {
    const SweepStock stock = probeStock(*game_, findLevelEntry(*game_, "level_22.level"));
    EXPECT_EQ(stock.counts.at("pipes"), 2);
    EXPECT_EQ(stock.counts.at("electro_charger_purple"), 1);
    EXPECT_EQ(stock.turnable, std::set<std::string>{"pipes"});
    // A pipe draws water in at one end and lets it out at the other, and lies across walls; a
    // charger takes it in above and lets it down below, and is a ghost in a wall.
    const Passage& pipe = stock.passages.at("pipes");
    EXPECT_TRUE(pipe.laysAcross);
    EXPECT_LT(pipe.in.x, -40.0f);
    EXPECT_GT(pipe.out.x, 40.0f);
    EXPECT_NEAR(pipe.in.y, 0.0f, 0.5f);
    EXPECT_GT(pipe.reach, 5.0f);
    const Passage& charger = stock.passages.at("electro_charger_purple");
    EXPECT_FALSE(charger.laysAcross);
    EXPECT_LT(charger.in.y, 0.0f);
    EXPECT_GT(charger.out.y, 0.0f);
}

}  // namespace
}  // namespace quillmere::workbench
