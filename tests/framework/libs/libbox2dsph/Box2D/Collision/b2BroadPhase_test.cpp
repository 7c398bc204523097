#include "Box2D/Collision/b2BroadPhase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "framework/libs/libbox2dsph/Box2D/Collision/boxes.h"

namespace {

// Stands in for the contact manager: records every pair it is handed.
struct PairRecorder {
    void AddPair(void* userDataA, void* userDataB) { pairs.emplace_back(userDataA, userDataB); }

    std::vector<std::pair<void*, void*>> pairs;
};

std::vector<std::pair<void*, void*>> UpdatePairs(b2BroadPhase& broadPhase,
                                                 const b2PairSet& held = b2PairSet()) {
    PairRecorder recorder;
    broadPhase.UpdatePairs(&recorder, held);
    return recorder.pairs;
}

class b2BroadPhaseTest : public testing::Test {
  protected:
    int32 Create(const b2AABB& aabb, int owner) {
        return broadPhase.CreateProxy(aabb, &owners[owner]);
    }
    std::pair<void*, void*> Pair(int ownerA, int ownerB) {
        return {&owners[ownerA], &owners[ownerB]};
    }

    b2BroadPhase broadPhase;
    int owners[8] = {};
};

TEST_F(b2BroadPhaseTest, OverlappingProxiesCreatedTogetherArePairedOnce) {
    const int32 a = Create(Box(0, 0, 1, 1), 0);
    const int32 b = Create(Box(0.5f, 0.5f, 1.5f, 1.5f), 1);
    Create(Box(5, 5, 6, 6), 2);
    ASSERT_LT(a, b);
    EXPECT_EQ(broadPhase.GetProxyCount(), 3);
    EXPECT_TRUE(broadPhase.TestOverlap(a, b));

    // Both were buffered, so each query finds the other; the pair is reported once.
    const auto pairs = UpdatePairs(broadPhase);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0], Pair(0, 1));

    // The move buffer is empty after an update.
    EXPECT_TRUE(UpdatePairs(broadPhase).empty());
}

TEST_F(b2BroadPhaseTest, PairsComeWithTheSmallerIdFirst) {
    const int32 low = Create(Box(0, 0, 1, 1), 0);
    const int32 high = Create(Box(10, 0, 11, 1), 1);
    ASSERT_LT(low, high);
    EXPECT_TRUE(UpdatePairs(broadPhase).empty());

    // Only the higher id moved, so only its query finds the pair.
    broadPhase.MoveProxy(high, Box(0.5f, 0, 1.5f, 1), b2Vec2(-9.5f, 0));
    const auto pairs = UpdatePairs(broadPhase);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0], Pair(0, 1));
}

TEST_F(b2BroadPhaseTest, BoxesSharingAnEdgeArePaired) {
    Create(Box(0, 0, 1, 1), 0);
    Create(Box(1, 0, 2, 1), 1);
    EXPECT_EQ(UpdatePairs(broadPhase).size(), 1u);
}

TEST_F(b2BroadPhaseTest, OnlyMovesThatLeaveTheFatBoxAreBuffered) {
    const int32 a = Create(Box(0, 0, 1, 1), 0);
    Create(Box(1.03f, 0, 2.03f, 1), 1);
    ASSERT_EQ(UpdatePairs(broadPhase).size(), 1u);

    broadPhase.MoveProxy(a, Box(0.01f, 0.01f, 1.01f, 1.01f), b2Vec2(0.01f, 0.01f));
    EXPECT_TRUE(UpdatePairs(broadPhase).empty());

    broadPhase.MoveProxy(a, Box(0.5f, 0, 1.5f, 1), b2Vec2(0.5f, 0));
    const b2AABB& fat = broadPhase.GetFatAABB(a);
    EXPECT_NEAR(fat.lowerBound.x, 0.48f, 1e-6f);
    EXPECT_NEAR(fat.lowerBound.y, -0.02f, 1e-6f);
    EXPECT_NEAR(fat.upperBound.x, 2.12f, 1e-6f);
    EXPECT_NEAR(fat.upperBound.y, 1.02f, 1e-6f);
    // Re-buffered: the existing neighbour is handed over again for the contact manager to
    // recognise.
    EXPECT_EQ(UpdatePairs(broadPhase).size(), 1u);
}

TEST_F(b2BroadPhaseTest, PairsTheCallerHoldsAreLeftOutAndTheRestStayInOrder) {
    const int32 mover = Create(Box(0, 0, 1, 1), 0);
    const int32 held = Create(Box(0.5f, 0.5f, 1.5f, 1.5f), 1);
    const int32 fresh = Create(Box(3, 0, 4, 1), 2);
    const int32 other = Create(Box(-3, 0, -2, 1), 3);
    ASSERT_EQ(UpdatePairs(broadPhase).size(), 1u);

    b2PairSet holding;
    holding.Add({b2Min(mover, held), b2Max(mover, held)});
    // Stretched over all three neighbours: the held pair is found again but not handed over.
    broadPhase.MoveProxy(mover, Box(-2.5f, 0, 3.5f, 1), b2Vec2(0, 0));
    const auto pairs = UpdatePairs(broadPhase, holding);
    ASSERT_EQ(pairs.size(), 2u);
    ASSERT_TRUE(mover < fresh && fresh < other);
    EXPECT_EQ(pairs[0], Pair(0, 2));
    EXPECT_EQ(pairs[1], Pair(0, 3));
}

TEST_F(b2BroadPhaseTest, ADestroyedProxyNeverReachesTheCallbackEvenWhenBufferedTwice) {
    const int32 doomed = Create(Box(0, 0, 1, 1), 0);
    // Buffered a second time by a move that leaves its fat box.
    broadPhase.MoveProxy(doomed, Box(0.5f, 0, 1.5f, 1), b2Vec2(0.5f, 0));
    Create(Box(1.2f, 0, 2.2f, 1), 1);
    broadPhase.DestroyProxy(doomed);
    EXPECT_EQ(broadPhase.GetProxyCount(), 1);

    for (const auto& [a, b] : UpdatePairs(broadPhase)) {
        EXPECT_NE(a, &owners[0]);
        EXPECT_NE(b, &owners[0]);
    }
}

TEST_F(b2BroadPhaseTest, DestroyingAnUnbufferedProxyLeavesTheBufferAlone) {
    const int32 a = Create(Box(0, 0, 1, 1), 0);
    Create(Box(5, 0, 6, 1), 1);
    ASSERT_TRUE(UpdatePairs(broadPhase).empty());

    Create(Box(5.5f, 0.5f, 6.5f, 1.5f), 2);
    broadPhase.DestroyProxy(a);
    const auto pairs = UpdatePairs(broadPhase);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0], Pair(1, 2));
}

TEST_F(b2BroadPhaseTest, QueryFindsFatBoxesAndStopsOnRequest) {
    const int32 a = Create(Box(0, 0, 1, 1), 0);
    Create(Box(3, 0, 4, 1), 1);
    std::vector<int32> found;
    // The fat margin reaches 0.02 past the box.
    broadPhase.Query(
        [&found](int32 proxyId) {
            found.push_back(proxyId);
            return true;
        },
        Box(1.01f, 0, 2, 1));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(broadPhase.GetUserData(a), &owners[0]);

    int32 calls = 0;
    broadPhase.Query(
        [&calls](int32) {
            ++calls;
            return false;
        },
        Box(-10, -10, 10, 10));
    EXPECT_EQ(calls, 1);
}

TEST_F(b2BroadPhaseTest, ManyMovingProxiesReportEachOverlapOnce) {
    // A row of proxies all moving right by one step: every neighbour pair is reported once.
    std::vector<int32> ids;
    for (int i = 0; i < 8; ++i) {
        const float32 x = 0.9f * static_cast<float32>(i);
        ids.push_back(Create(Box(x, 0, x + 1, 1), i));
    }
    UpdatePairs(broadPhase);
    for (int i = 0; i < 8; ++i) {
        const float32 x = 0.9f * static_cast<float32>(i) + 0.5f;
        broadPhase.MoveProxy(ids[i], Box(x, 0, x + 1, 1), b2Vec2(0.5f, 0));
    }
    const auto pairs = UpdatePairs(broadPhase);
    EXPECT_EQ(pairs.size(), 7u);
    for (size_t i = 1; i < pairs.size(); ++i) {
        EXPECT_NE(pairs[i], pairs[i - 1]);
    }
}

// A crowd of proxies in one of several layouts, some of them particles and some filtered apart;
// a share of them moves out of their fat boxes. The pairs must be exactly those a brute-force
// comparison of every two fat boxes gives, in id order, whichever search the broad phase takes.
struct CrowdCase {
    const char* name;
    int proxies;
    float32 width;  // the crowd's area
    float32 height;
    int movedEvery;    // every how many-th proxy moves
    bool infinite;     // one box reaches to infinity
    bool mostlyFluid;  // nine in ten are fluid particles, else one in three
    bool walls;        // one in twenty-five is as large as a wall
};

class CrowdTest : public testing::TestWithParam<CrowdCase> {
  protected:
    // A fixed linear congruential sequence in [0, 1).
    float32 Next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float32>(seed_ >> 8) / static_cast<float32>(1u << 24);
    }

    b2AABB RandomBox(const CrowdCase& c, int i) {
        const float32 x = Next() * c.width;
        const float32 y = Next() * c.height;
        if (c.walls && i % 25 == 0) {
            return Box(x - 3.0f, y, x + 3.0f, y + 0.2f);
        }
        const float32 size = 0.05f + 0.3f * Next();
        return Box(x, y, x + size, y + size);
    }

    // The pairs every two proxies make, one of them moved.
    std::vector<std::pair<void*, void*>> BruteForcePairs(const std::vector<bool>& moved) const {
        std::vector<std::pair<int32, int32>> ids;
        for (size_t a = 0; a < proxies.size(); ++a) {
            for (size_t b = a + 1; b < proxies.size(); ++b) {
                const int32 idA = proxies[a];
                const int32 idB = proxies[b];
                const bool bothFluid = fluid[a] && fluid[b];
                if ((moved[a] || moved[b]) && broadPhase.TestOverlap(idA, idB) && !bothFluid &&
                    b2ShouldCollide(filters[a], filters[b])) {
                    ids.emplace_back(std::min(idA, idB), std::max(idA, idB));
                }
            }
        }
        std::sort(ids.begin(), ids.end());
        std::vector<std::pair<void*, void*>> pairs;
        for (const auto& [a, b] : ids) {
            pairs.emplace_back(broadPhase.GetUserData(a), broadPhase.GetUserData(b));
        }
        return pairs;
    }

    b2BroadPhase broadPhase;
    std::vector<int32> proxies;
    std::vector<int> owners;
    std::vector<b2Filter> filters;
    std::vector<bool> fluid;

  private:
    std::uint32_t seed_ = 7u;
};

TEST_P(CrowdTest, PairsAreEveryOverlapOfAMovedProxyOnceInIdOrder) {
    const CrowdCase& c = GetParam();
    owners.resize(c.proxies);
    for (int i = 0; i < c.proxies; ++i) {
        b2Filter filter;
        // Every seventh proxy sits in a group that never collides with itself.
        filter.groupIndex = i % 7 == 0 ? -1 : 0;
        b2AABB box = RandomBox(c, i);
        if (c.infinite && i == 0) {
            box.upperBound.x = std::numeric_limits<float32>::infinity();
        }
        proxies.push_back(broadPhase.CreateProxy(box, &owners[i], filter));
        filters.push_back(filter);
        fluid.push_back(c.mostlyFluid ? i % 10 != 0 : i % 3 == 0);
        broadPhase.SetFluid(proxies.back(), fluid.back());
    }
    // Everything is new at first.
    EXPECT_EQ(UpdatePairs(broadPhase), BruteForcePairs(std::vector<bool>(c.proxies, true)));

    std::vector<bool> moved(c.proxies, false);
    for (int i = 0; i < c.proxies; i += c.movedEvery) {
        const b2AABB box = RandomBox(c, i);
        // A move within the fat box changes nothing.
        moved[i] = !broadPhase.GetFatAABB(proxies[i]).Contains(box);
        broadPhase.MoveProxy(proxies[i], box, b2Vec2(0.0f, -0.1f));
    }
    EXPECT_EQ(UpdatePairs(broadPhase), BruteForcePairs(moved));
}

// Rounds of moves, some by a fifth to a twelfth of the crowd with boxes stretched far by the
// displacement: there the queries cost more than the grid, which the broad phase takes at once
// when many moved and otherwise once a sample of the queries has shown it. Every round's pairs
// stay exactly the brute force's.
TEST_P(CrowdTest, PairsStayExactOverRoundsOfSmallAndStretchedMoves) {
    const CrowdCase& c = GetParam();
    owners.resize(c.proxies);
    for (int i = 0; i < c.proxies; ++i) {
        proxies.push_back(broadPhase.CreateProxy(RandomBox(c, i), &owners[i]));
        filters.emplace_back();
        fluid.push_back(false);
    }
    UpdatePairs(broadPhase);

    struct Round {
        int movedEvery;
        float32 displacement;
    };
    const Round rounds[] = {{c.movedEvery, 0.1f}, {10, 2.0f}, {5, 2.0f},
                            {12, 2.0f},           {40, 0.1f}, {5, 2.0f},
                            {10, 2.0f},           {2, 0.1f},  {5, 0.1f}};
    int round = 0;
    for (const Round& r : rounds) {
        std::vector<bool> moved(c.proxies, false);
        for (int i = round % r.movedEvery; i < c.proxies; i += r.movedEvery) {
            const b2AABB box = RandomBox(c, i);
            moved[i] = !broadPhase.GetFatAABB(proxies[i]).Contains(box);
            broadPhase.MoveProxy(proxies[i], box, b2Vec2(r.displacement, -r.displacement));
        }
        EXPECT_EQ(UpdatePairs(broadPhase), BruteForcePairs(moved)) << "round " << round;
        ++round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CrowdTest,
    testing::Values(
        CrowdCase{"AllMoveInAWideRow", 300, 20.0f, 1.0f, 1, false, false, false},
        CrowdCase{"AllMoveInATallColumn", 300, 1.0f, 20.0f, 1, false, false, false},
        CrowdCase{"AFewMoveInASquare", 300, 4.0f, 4.0f, 40, false, false, false},
        CrowdCase{"AQuarterMoveInASquare", 300, 4.0f, 4.0f, 4, false, false, false},
        CrowdCase{"AllMoveWithOneBoxToInfinity", 100, 4.0f, 4.0f, 1, true, false, false},
        CrowdCase{"AFewMoveInAPoolOfParticles", 300, 4.0f, 4.0f, 20, false, true, false},
        CrowdCase{"AllMoveAmongWalls", 300, 6.0f, 6.0f, 1, false, false, true},
        CrowdCase{"AQuarterMoveAmongWallsAndParticles", 300, 6.0f, 6.0f, 4, false, true, true}),
    [](const testing::TestParamInfo<CrowdCase>& info) { return info.param.name; });

}  // namespace
