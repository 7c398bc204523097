#pragma once

#include <vector>

#include "Box2D/Common/b2HeapAllocator.h"
#include "Box2D/Common/b2Settings.h"

// A candidate pair of proxies, the smaller id first.
struct b2Pair {
    int32 proxyIdA;
    int32 proxyIdB;
};

// Pairs order by their first id, then their second.
inline bool b2PairLessThan(const b2Pair& pair1, const b2Pair& pair2) {
    if (pair1.proxyIdA != pair2.proxyIdA) {
        return pair1.proxyIdA < pair2.proxyIdA;
    }
    return pair1.proxyIdB < pair2.proxyIdB;
}

// A set of proxy pairs that answers Contains in about one cache miss: an open-addressing hash
// table with linear probing, kept at most half full, never shrunk.
class b2PairSet {
  public:
    // The pair must not be in the set yet; its ids are proxy ids, the smaller first.
    void Add(const b2Pair& pair);
    // The pair must be in the set.
    void Remove(const b2Pair& pair);
    bool Contains(const b2Pair& pair) const;

    int32 GetCount() const { return m_count; }

  private:
    // Proxy ids are never negative, so no pair's key has every bit set.
    static constexpr uint64 k_empty = ~uint64{0};

    static uint64 Key(const b2Pair& pair) {
        return (static_cast<uint64>(static_cast<uint32>(pair.proxyIdA)) << 32) |
               static_cast<uint32>(pair.proxyIdB);
    }
    // The slot a key's probe starts at.
    size_t Home(uint64 key) const;
    // Puts the key into the first empty slot from its home on.
    void Place(uint64 key);
    void Grow();

    std::vector<uint64, b2HeapAllocator<uint64>> m_slots;
    // log2 of the slot count; 0 while there are no slots.
    int32 m_slotBits = 0;
    int32 m_count = 0;
};
