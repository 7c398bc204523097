#pragma once

#include <cstdint>

// The three states a particle can be in.
enum class ParticleState : std::uint8_t { liquid = 0, gas = 1, solid = 2 };

// A particle's colour: a mask of red (1), green (2) and blue (4) bits, as level files give
// colours; 0 is no colour. The drawn palette names the same values by paint (2 is drawn
// yellow), which is intended: tools and tests use the numbers.
using ParticleColor = std::uint8_t;

inline constexpr ParticleColor colourRed = 1;
inline constexpr ParticleColor colourWhite = 7;
// In a colour filter (a port or a select colour): any colour passes.
inline constexpr ParticleColor anyColour = 8;
