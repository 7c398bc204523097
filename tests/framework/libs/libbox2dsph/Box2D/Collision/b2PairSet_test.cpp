#include "Box2D/Collision/b2PairSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

b2Pair Pair(int32 a, int32 b) {
    return {a, b};
}

TEST(b2PairSetTest, AnEmptySetContainsNothing) {
    const b2PairSet set;
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_FALSE(set.Contains(Pair(0, 0)));
    EXPECT_FALSE(set.Contains(Pair(0, 1)));
}

TEST(b2PairSetTest, PairsAreOrderedAndTellSharedIdsApart) {
    b2PairSet set;
    set.Add(Pair(1, 2));
    set.Add(Pair(0, 2));
    set.Add(Pair(2, 2));
    EXPECT_TRUE(set.Contains(Pair(1, 2)));
    EXPECT_TRUE(set.Contains(Pair(0, 2)));
    EXPECT_TRUE(set.Contains(Pair(2, 2)));
    EXPECT_FALSE(set.Contains(Pair(1, 1)));
    EXPECT_FALSE(set.Contains(Pair(0, 1)));
    EXPECT_FALSE(set.Contains(Pair(2, 1)));

    set.Remove(Pair(0, 2));
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_FALSE(set.Contains(Pair(0, 2)));
    EXPECT_TRUE(set.Contains(Pair(1, 2)));
    EXPECT_TRUE(set.Contains(Pair(2, 2)));
}

// Removing from the middle of a probe run must leave every later key of the run reachable, also
// where the run wraps past the table's end: a random mix of adds and removes over many growths,
// against a reference set.
TEST(b2PairSetTest, AddsAndRemovesAgreeWithAReferenceSet) {
    for (const int32 idRange : {12, 200, 1 << 20}) {
        SCOPED_TRACE(idRange);
        std::mt19937 random(static_cast<std::uint32_t>(idRange));
        std::uniform_int_distribution<int32> id(0, idRange - 1);
        b2PairSet set;
        std::set<std::pair<int32, int32>> reference;
        for (int round = 0; round < 20000; ++round) {
            int32 a = id(random);
            int32 b = id(random);
            if (b < a) {
                std::swap(a, b);
            }
            // Grows to a few thousand pairs, then churns at about that size.
            const bool add = reference.size() < 3000 ? random() % 4 != 0 : random() % 2 == 0;
            if (reference.count({a, b}) != 0) {
                if (!add) {
                    set.Remove(Pair(a, b));
                    reference.erase({a, b});
                }
            } else if (add) {
                set.Add(Pair(a, b));
                reference.insert({a, b});
            }
            ASSERT_EQ(set.GetCount(), static_cast<int32>(reference.size()));
        }
        for (const auto& [a, b] : reference) {
            ASSERT_TRUE(set.Contains(Pair(a, b))) << a << " " << b;
        }
        for (int probe = 0; probe < 20000; ++probe) {
            int32 a = id(random);
            int32 b = id(random);
            if (b < a) {
                std::swap(a, b);
            }
            ASSERT_EQ(set.Contains(Pair(a, b)), reference.count({a, b}) != 0) << a << " " << b;
        }
    }
}

}  // namespace
