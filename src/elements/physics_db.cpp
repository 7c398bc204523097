/*
 * Keeps every layer's fixture list in one table that lives for the whole program, behind free
 * functions that pass straight through to it.
 */
#include "elements/physics_db.h"

#include <utility>

#include "elements/keyed_table.h"

FixtureParameter::FixtureParameter(std::unique_ptr<b2Shape> ownShape, const b2FixtureDef& fixture)
    : shape(std::move(ownShape)), definition(fixture) {
    // Points the copied definition at the owned shape, so the definition stays usable as long as
    // this parameter keeps the shape.
    definition.shape = shape.get();
}

namespace physics_db {
namespace {

KeyedTable<FixtureParameters, capacity>& table() {
    // A function-local static is built on first use, so no other file's statics can reach it
    // before it exists.
    static KeyedTable<FixtureParameters, capacity> rows;
    return rows;
}

}  // namespace

void add(std::uint32_t key, FixtureParameters list) {
    table().add(key, std::move(list));
}

const FixtureParameters* find(std::uint32_t key) {
    return table().find(key);
}

std::size_t size() {
    return table().size();
}

void clear() {
    table().clear();
}

}  // namespace physics_db
