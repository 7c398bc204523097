#pragma once

#include <cstdint>

#include "Box2D/Dynamics/b2Fixture.h"
#include "actors/particle_kind.h"

// Particle collision filters. Each (state, colour) pair owns one category bit of bits 1 to 21:
// liquids 1-7, gases 8-14, solids 15-21, by colour. A particle collides with particles of its
// own pair only, and with every fixture whose category has bit 0 or one of bits 22-31 (all
// other matter) provided that fixture's mask takes the particle's bit.
std::uint32_t particleCategoryBits(ParticleState state, ParticleColor colour);
std::uint32_t particleMaskBits(ParticleState state, ParticleColor colour);
b2Filter particleFilter(ParticleState state, ParticleColor colour);

// The drawn colour of each colour value (0xRRGGBBAA): it tints particles and targets. Note that
// the drawn names differ from the bits' names: 2 (green bit) is drawn yellow, 3 orange, 6 green.
std::uint32_t particleColorRGBA(ParticleColor colour);
