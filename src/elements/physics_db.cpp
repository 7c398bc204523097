#include "elements/physics_db.h"

#include <cstddef>
#include <utility>

#include "logging/assertion.h"

FixtureParameter::FixtureParameter(std::unique_ptr<b2Shape> ownShape, const b2FixtureDef& fixture)
    : shape(std::move(ownShape)), definition(fixture) {
    definition.shape = shape.get();
}

namespace physics_db {
namespace {

struct Row {
    std::uint32_t key;
    FixtureParameters list;
};

std::vector<Row, ReplacementAllocator<Row>>& rows() {
    static std::vector<Row, ReplacementAllocator<Row>> table;
    return table;
}

}  // namespace

void add(std::uint32_t key, FixtureParameters list) {
    VANTREL_ASSERT(find(key) == NULL);
    VANTREL_ASSERT(size() < capacity);
    rows().push_back({key, std::move(list)});
}

const FixtureParameters* find(std::uint32_t key) {
    for (const Row& row : rows()) {
        if (row.key == key) {
            return &row.list;
        }
    }
    return nullptr;
}

std::size_t size() {
    return rows().size();
}

void clear() {
    rows().clear();
}

}  // namespace physics_db
