#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/replacement_allocator.h"
#include "logging/assertion.h"

// What a level's layers share under their 32-bit keys: at most `Capacity` rows, few enough to
// search in order. Filled while a level is built and emptied when it is left; no lock. A row's
// value moves when the table grows, but what the value owns on the heap stays put.
template <class Value, std::size_t Capacity>
class KeyedTable {
  public:
    static constexpr std::size_t capacity = Capacity;

    // Stops when the key has a row already or the table is full.
    void add(std::uint32_t key, Value value) {
        VANTREL_ASSERT(find(key) == nullptr);
        VANTREL_ASSERT(rows_.size() < capacity);
        rows_.push_back({key, std::move(value)});
    }

    // Null when the key has no row.
    const Value* find(std::uint32_t key) const {
        for (const Row& row : rows_) {
            if (row.key == key) {
                return &row.value;
            }
        }
        return nullptr;
    }

    std::size_t size() const { return rows_.size(); }
    void clear() { rows_.clear(); }

  private:
    struct Row {
        std::uint32_t key;
        Value value;
    };

    std::vector<Row, ReplacementAllocator<Row>> rows_;
};
