#include "Box2D/Collision/b2BroadPhase.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

b2AABB Box(float32 x0, float32 y0, float32 x1, float32 y1) {
    b2AABB aabb;
    aabb.lowerBound.Set(x0, y0);
    aabb.upperBound.Set(x1, y1);
    return aabb;
}

// Stands in for the contact manager: records every pair it is handed.
struct PairRecorder {
    void AddPair(void* userDataA, void* userDataB) { pairs.emplace_back(userDataA, userDataB); }

    std::vector<std::pair<void*, void*>> pairs;
};

std::vector<std::pair<void*, void*>> UpdatePairs(b2BroadPhase& broadPhase) {
    PairRecorder recorder;
    broadPhase.UpdatePairs(&recorder);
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

}  // namespace
