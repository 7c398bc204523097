#pragma once

#include <memory>

#include "actors/particle_kind.h"
#include "actors/source.h"

// Every source a level makes emits at most once per this interval (seconds).
inline constexpr float kEmissionInterval = 0.13f;

// A level's source of one (state, colour) pair: liquid, gas or solid by the state, emitting at
// most once per kEmissionInterval. Its particles live in the world; consumed ones go to the
// removal set; the art is drawn from once loaded.
std::unique_ptr<Source> makeSource(ParticleState state, ParticleColor colour, b2World& world,
                                   RemovalSet& removals, const ParticleArt& art);
