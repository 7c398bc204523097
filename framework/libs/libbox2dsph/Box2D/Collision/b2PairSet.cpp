#include "Box2D/Collision/b2PairSet.h"

namespace {
constexpr int32 k_initialSlotBits = 6;
// Fibonacci hashing: the product's top bits mix every bit of both ids.
constexpr uint64 k_hashMultiplier = 0x9E3779B97F4A7C15ull;
}  // namespace

size_t b2PairSet::Home(uint64 key) const {
    return static_cast<size_t>((key * k_hashMultiplier) >> (64 - m_slotBits));
}

void b2PairSet::Add(const b2Pair& pair) {
    b2Assert(pair.proxyIdA >= 0 && pair.proxyIdA <= pair.proxyIdB);
    b2Assert(!Contains(pair));
    if (2 * static_cast<size_t>(m_count + 1) > m_slots.size()) {
        Grow();
    }
    Place(Key(pair));
    ++m_count;
}

void b2PairSet::Remove(const b2Pair& pair) {
    b2Assert(Contains(pair));
    const size_t mask = m_slots.size() - 1;
    const uint64 key = Key(pair);
    size_t hole = Home(key);
    while (m_slots[hole] != key) {
        hole = (hole + 1) & mask;
    }
    // Backward-shift deletion: a later key of the run whose probe started at or before the hole
    // moves into it, so that every key stays reachable from its home without tombstones.
    for (size_t slot = (hole + 1) & mask; m_slots[slot] != k_empty; slot = (slot + 1) & mask) {
        const size_t home = Home(m_slots[slot]);
        // Whether home lies cyclically in (hole, slot]: then the key must stay.
        const bool stays =
            hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
        if (!stays) {
            m_slots[hole] = m_slots[slot];
            hole = slot;
        }
    }
    m_slots[hole] = k_empty;
    --m_count;
}

bool b2PairSet::Contains(const b2Pair& pair) const {
    if (m_count == 0) {
        return false;
    }
    const size_t mask = m_slots.size() - 1;
    const uint64 key = Key(pair);
    for (size_t slot = Home(key); m_slots[slot] != k_empty; slot = (slot + 1) & mask) {
        if (m_slots[slot] == key) {
            return true;
        }
    }
    return false;
}

void b2PairSet::Grow() {
    std::vector<uint64, b2HeapAllocator<uint64>> old;
    old.swap(m_slots);
    m_slotBits = m_slotBits == 0 ? k_initialSlotBits : m_slotBits + 1;
    m_slots.assign(size_t{1} << m_slotBits, k_empty);
    for (const uint64 key : old) {
        if (key != k_empty) {
            Place(key);
        }
    }
}

void b2PairSet::Place(uint64 key) {
    const size_t mask = m_slots.size() - 1;
    size_t slot = Home(key);
    while (m_slots[slot] != k_empty) {
        slot = (slot + 1) & mask;
    }
    m_slots[slot] = key;
}
