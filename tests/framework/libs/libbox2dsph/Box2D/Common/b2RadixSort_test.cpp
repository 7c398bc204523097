#include "Box2D/Common/b2RadixSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

namespace {

struct Item {
    uint64 key;
    int order;  // the place before sorting
};

using Items = std::vector<Item>;

// Keys of one byte, of several bytes, with ties, and no key bits at all: the result is what a
// stable comparison sort gives.
TEST(b2RadixSortTest, SortsByKeyAndKeepsTheOrderOfEqualKeys) {
    const std::vector<std::vector<uint64>> keySets = {
        {},
        {0, 0, 0},
        {5, 3, 5, 1, 3, 0, 255, 5},
        {0x1234567890ull, 0x90ull, 0x1234567890ull, 0xff00000000ull, 0x100ull, 0x90ull},
        {0xffffffffffffffffull, 1, 0x8000000000000000ull, 1},
    };
    for (const std::vector<uint64>& keys : keySets) {
        Items items;
        uint64 all = 0;
        for (const uint64 key : keys) {
            items.push_back({key, static_cast<int>(items.size())});
            all |= key;
        }
        Items expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Item& a, const Item& b) { return a.key < b.key; });

        Items scratch;
        b2RadixSort(&items, &scratch, std::bit_width(all),
                    [](const Item& item) { return item.key; });

        ASSERT_EQ(items.size(), expected.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].key, expected[i].key) << "at " << i;
            EXPECT_EQ(items[i].order, expected[i].order) << "at " << i;
        }
    }
}

}  // namespace
