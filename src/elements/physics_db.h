#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Box2D/Collision/Shapes/b2Shape.h"
#include "Box2D/Dynamics/b2Fixture.h"
#include "common/replacement_allocator.h"
#include "elements/catalog/level_layers.h"

// One fixture that an object file gives a layer: its definition and the shape that the
// definition points at.
struct FixtureParameter {
    FixtureParameter(std::unique_ptr<b2Shape> ownShape, const b2FixtureDef& fixture);

    std::unique_ptr<b2Shape> shape;
    b2FixtureDef definition;
};

using FixtureParameters = std::vector<FixtureParameter, ReplacementAllocator<FixtureParameter>>;

// The fixtures of every loaded layer, in file order, under the layer's key. Copies of an object
// find their fixtures here, so placing a copy needs no file. Filled while a level is built and
// emptied when it is left; no lock.
namespace physics_db {

inline constexpr std::size_t capacity = level_layers::capacity;

// Stops when the key has a list already or the table is full.
void add(std::uint32_t key, FixtureParameters list);
// Null when the key has no list.
const FixtureParameters* find(std::uint32_t key);
std::size_t size();
void clear();

}  // namespace physics_db
