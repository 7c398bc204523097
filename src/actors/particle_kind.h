#pragma once

#include <cstdint>

// What a particle is made of.
enum ParticleState : std::uint8_t {
    state_liquid = 0,
    state_gas = 1,
    state_solid = 2,
};

inline constexpr int kParticleStateCount = 3;

// A particle's colour as three bits: red (1), green (2) and blue (4), as level files give it.
// Particles, sources and targets always have one of 1 to 7; 0 stands for none.
enum ParticleColor : std::uint8_t {
    color_none = 0,
    color_red = 1,
    color_white = 7,
};

inline constexpr int kParticleColorCount = 7;

inline constexpr bool isParticleState(int value) {
    return value >= state_liquid && value <= state_solid;
}

inline constexpr bool isParticleColor(int value) {
    return value >= color_red && value <= color_white;
}
