/*
 * Gives each (state, colour) pair its own collision category bit. Its mask adds that bit to the
 * bits of all non-particle matter, so a particle meets walls and objects and others of its own
 * kind. Two particles of different kinds collide only when one's bit lies among those other-matter
 * bits.
 */
#include "actors/particle_filter.h"

#include <array>

#include "logging/assertion.h"

namespace {

// Bit 0 and bits 22-31: every fixture that is not a particle.
constexpr std::uint32_t kOtherMatterBits = 0xFFC00001u;

constexpr std::array<std::uint32_t, 8> kColorRGBA{0x000000FFu, 0xFF2C2CFFu, 0xFFE400FFu,
                                                  0xFF8400FFu, 0x3192FFFFu, 0xB47CFFFFu,
                                                  0x6ED83AFFu, 0xFFFFFFFFu};

}  // namespace

std::uint32_t particleCategoryBits(ParticleState state, ParticleColor colour) {
    VANTREL_ASSERT(isParticleState(state) && isParticleColor(colour));
    // Kinds are numbered state by state, each state taking kParticleColorCount consecutive bits.
    return 1u << (state * kParticleColorCount + colour);
}

std::uint32_t particleMaskBits(ParticleState state, ParticleColor colour) {
    return kOtherMatterBits | particleCategoryBits(state, colour);
}

b2Filter particleFilter(ParticleState state, ParticleColor colour) {
    b2Filter filter;
    filter.categoryBits = particleCategoryBits(state, colour);
    filter.maskBits = particleMaskBits(state, colour);
    return filter;
}

std::uint32_t particleColorRGBA(ParticleColor colour) {
    // The table holds eight RGBA words, one for each colour index from 0 to 7; any higher index
    // fails the assertion.
    VANTREL_ASSERT(colour < kColorRGBA.size());
    return kColorRGBA[colour];
}
