#pragma once

#include <array>
#include <numeric>
#include <vector>

#include "Box2D/Common/b2Settings.h"

// Sorts items by key(item), an unsigned integer below 2^keyBits, keeping items with equal keys
// in their order. A least-significant-digit radix sort, a byte a pass, as many passes as the key
// needs: thousands of items sort several times faster than by comparison. The caller keeps
// scratch, so that sorting no more items than before allocates nothing.
template <typename T, typename Allocator, typename Key>
void b2RadixSort(std::vector<T, Allocator>* items, std::vector<T, Allocator>* scratch, int keyBits,
                 Key&& key) {
    scratch->resize(items->size());
    for (int shift = 0; shift < keyBits; shift += 8) {
        std::array<size_t, 257> starts{};
        for (const T& item : *items) {
            ++starts[((key(item) >> shift) & 0xff) + 1];
        }
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const T& item : *items) {
            (*scratch)[starts[(key(item) >> shift) & 0xff]++] = item;
        }
        items->swap(*scratch);
    }
}
