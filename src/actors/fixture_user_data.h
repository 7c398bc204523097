#pragma once

#include <cstdint>

#include "actors/particle_kind.h"

class ObjectTarget;

// What a fixture belongs to: the first word of every record a fixture's user data points at. A
// fixture without a record is plain matter. 6 is not used.
enum FixtureUserDataTag : std::uint32_t {
    UDInputTag = 0,
    UDAttractorTag = 1,
    UDParticleTag = 2,
    UDTargetTag = 3,
    UDButtonTag = 4,
    UDGeneratorTag = 5,
    UDDrainTag = 7,
};

// The shape every record starts with. Fixtures point at the base, so the tag is read first and
// the record is then taken as the kind the tag names.
struct FixtureUserData {
    FixtureUserDataTag tag;
};

// One per Source: every particle fixture of the source points at it, so a particle's state and
// colour are its source's.
struct ParticleUserData : FixtureUserData {
    ParticleState state;
    ParticleColor colour;
};

// Carried by every fixture of a target's body.
struct TargetUserData : FixtureUserData {
    ObjectTarget* target;
};

// Carried by the four sensors around the level; only the tag is read.
struct DrainUserData : FixtureUserData {};
