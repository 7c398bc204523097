/*
 * Liquid particles. They are emitted and reused at the emission point, shifted a little sideways.
 * Each is drawn in the source's colour as a body image plus a halo image, whose alpha and size
 * follow the particle's glow level, capped at 20.
 */
#include "actors/liquid_source.h"

#include <algorithm>
#include <cstdint>

#include "Box2D/Dynamics/b2Body.h"
#include "actors/particle_art.h"
#include "math/random.h"

namespace {

constexpr FluidSource::Material kLiquid{0.01f, 1000.0f, 0.05f, 0.01f, 0.05f, false};

constexpr int kBrightestGlow = 20;

// 255 - 12.75 x level, truncated: 255, 242, 229, ... 12, 0.
std::uint32_t fadeAlpha(int level) {
    return static_cast<std::uint32_t>(255.0f - 12.75f * static_cast<float>(level));
}

// The emission point moved sideways by up to half a millimetre.
b2Vec2 jitteredSideways(const b2Vec2& position) {
    const float r = static_cast<float>(vantrel::math::rand()) / vantrel::math::kRandMax;
    return b2Vec2(position.x + (r - 0.5f) * 0.001f, position.y);
}

}  // namespace

LiquidSource::LiquidSource(float interval, b2World& world, RemovalSet& removals,
                           const ParticleArt& art)
    : FluidSource(state_liquid, kLiquid, interval, world, removals, art) {}

b2Vec2 LiquidSource::creationPoint(const b2Vec2& position) const {
    return jitteredSideways(position);
}

b2Vec2 LiquidSource::reusePoint(const b2Vec2& position) const {
    return jitteredSideways(position);
}

void LiquidSource::drawSelf() {
    if (!art_.isLoaded()) {
        return;
    }
    // The alpha byte of the colour is cleared so that the level's alpha can be ORed in.
    const std::uint32_t rgb = drawnColor() & 0xFFFFFF00u;
    const float radius = getRadius();
    forEachParticle([&](const b2Body* body, float) {
        // Example: flags 0x07 give level 7, so the body alpha is 255 - 89.25, truncated to 165.
        // Any low byte of 20 or more caps at level 20, which gives alpha 0.
        const int level =
            std::min(static_cast<int>(body->GetSphData()->flags & 0xFFu), kBrightestGlow);
        const b2Vec2 centre = localPosition(*body);
        drawSquare(art_.liquidBody, rgb | fadeAlpha(level), centre, 16.0f * radius);
        // The halo's table stops one short of the brightest level and is read backwards.
        const int haloLevel = std::min(level, kBrightestGlow - 1);
        // At level 7 the halo alpha is fadeAlpha(13) = 89 and its side is 2 x (8 + 2.8) = 21.6
        // radii. At level 0 it is alpha 0 and 16 radii. At level 20 the halo uses level 19, which
        // gives alpha 242 and 31.2 radii.
        drawSquare(art_.liquidGlow, rgb | fadeAlpha(kBrightestGlow - haloLevel), centre,
                   2.0f * (8.0f + 0.4f * static_cast<float>(haloLevel)) * radius);
    });
}
