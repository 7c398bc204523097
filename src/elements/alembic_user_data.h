#pragma once

#include <list>

#include "actors/fixture_user_data.h"
#include "common/replacement_allocator.h"

class Alembic;
class Generator;
class ObjectButton;
class b2Body;
class b2Fixture;

// The records that an apparatus's fixtures carry, and that the fixtures of what a generator
// released carry, for the contact listener to route contacts by.

// An input sensor: particles that touch it are offered to the apparatus.
struct AlembicInputData : FixtureUserData {
    AlembicInputData() : FixtureUserData{UDInputTag} {}

    Alembic* alembic = nullptr;
    // The centre of the sensor's shape in its body's frame, metres.
    float x = 0.0f;
    float y = 0.0f;
};

// An attractor sensor: the particles inside it that the apparatus takes are pulled towards
// its nearest input.
struct AlembicAttractorData : FixtureUserData {
    using Bodies = std::list<b2Body*, ReplacementAllocator<b2Body*>>;

    AlembicAttractorData() : FixtureUserData{UDAttractorTag} {}

    // The point pulled towards, in the body's frame: the centre of the nearest input.
    float x = 0.0f;
    float y = 0.0f;
    b2Fixture* fixture = nullptr;
    Alembic* alembic = nullptr;
    // The bodies pulled, newest first; a body that entered twice is listed twice.
    Bodies attracted;
};

// The fixtures of a button's first layer: what touches them presses it.
struct ButtonUserData : FixtureUserData {
    explicit ButtonUserData(ObjectButton* owner) : FixtureUserData{UDButtonTag}, button(owner) {}

    ObjectButton* button;
};

// The fixtures of the cube or balloon a generator released: a drain that they reach tells the
// generator its object is lost.
struct GeneratorUserData : FixtureUserData {
    explicit GeneratorUserData(Generator* owner)
        : FixtureUserData{UDGeneratorTag}, generator(owner) {}

    Generator* generator;
};
