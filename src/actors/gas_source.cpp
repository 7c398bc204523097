/*
 * Gas particles. Each new one starts within 2.5 cm of the emission point on both axes, and a
 * reused one goes back to the point exactly. Every update gives each particle buoyancy for a disc
 * of its radius, and each is drawn as a tilted square.
 */
#include "actors/gas_source.h"

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "actors/buoyancy.h"
#include "actors/particle_art.h"
#include "math/random.h"

namespace {

constexpr FluidSource::Material kGas{0.01f, 0.598f, 0.05f, 1.2e-5f, 0.1f, true};

constexpr float kPi = 3.14159265f;
// A gas particle is drawn tilted a little one way or the other.
constexpr float kDrawnTilt = 0.17f;

// rand over kRandMax, less one half, gives a value from -0.5 to 0.5; scaled by 0.05 this becomes
// plus or minus 0.025 m.
float centredRandom() {
    return static_cast<float>(vantrel::math::rand()) / vantrel::math::kRandMax - 0.5f;
}

}  // namespace

GasSource::GasSource(float interval, b2World& world, RemovalSet& removals, const ParticleArt& art)
    : FluidSource(state_gas, kGas, interval, world, removals, art) {}

b2Vec2 GasSource::creationPoint(const b2Vec2& position) const {
    const float dx = centredRandom() * 0.05f;
    const float dy = centredRandom() * 0.05f;
    return b2Vec2(position.x + dx, position.y + dy);
}

b2Vec2 GasSource::reusePoint(const b2Vec2& position) const {
    return position;
}

void GasSource::applyForces() {
    // With the gas radius of 0.01 the disc is about 3.14e-4 square metres, and buoyancy works from
    // that area.
    const float area = kPi * getRadius() * getRadius();
    forEachParticle([&](b2Body* body, float) { applyBuoyancy(*body, area, world_.GetGravity()); });
}

void GasSource::drawSelf() {
    if (!art_.isLoaded()) {
        return;
    }
    // Sixteen radii, which is 0.16 for the gas radius of 0.01.
    const float side = 16.0f * getRadius();
    forEachParticle([&](const b2Body* body, float) {
        // Only the sign of the body's angle matters, so every particle is drawn at one of just two
        // tilts.
        const float tilt = body->GetAngle() > 0.0f ? kDrawnTilt : -kDrawnTilt;
        drawSquare(art_.gas, drawnColor(), localPosition(*body), side, tilt);
    });
}
