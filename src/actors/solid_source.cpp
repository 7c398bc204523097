/*
 * Supplies the solid particles that the Source base asks for. Each is a small dynamic box at a
 * random angle, whose body carries the source's record and whose fixture carries the source's user
 * data and its state and colour filter. An old box is moved back and reset instead of being
 * rebuilt. Drawing takes two passes: every box's image tinted with the drawn colour, then a
 * pulsing light spot over each through the lighten filter.
 */
#include "actors/solid_source.h"

#include <cmath>

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "actors/particle_art.h"
#include "actors/particle_filter.h"
#include "graphics/renderer.h"
#include "math/random.h"

namespace {

constexpr float kPi = 3.14159265f;
// The images are drawn turned by a quarter turn less than the body.
constexpr float kDrawnTurn = 0.7853982f;

// A new random angle, in whole degrees.
float randomAngle() {
    // rand() % 360 gives a whole number of degrees, 0 to 359, which is converted to radians for
    // Box2D.
    return static_cast<float>(vantrel::math::rand() % 360) * 0.017453292f;
}

}  // namespace

SolidSource::SolidSource(float interval, b2World& world, RemovalSet& removals,
                         const ParticleArt& art)
    : Source(state_solid, interval, world, removals, art) {
    // sourceOfParticle reads the source field back from the record each box's body carries, to
    // find this source from a particle.
    record_.emitterData = this;
    record_.source = this;
}

b2Body* SolidSource::createParticle(const b2Vec2& position) {
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = position;
    bodyDef.angle = randomAngle();
    bodyDef.userData = &record_;
    b2Body* body = world_.CreateBody(&bodyDef);

    b2PolygonShape box;
    box.SetAsBox(kHalfSize, kHalfSize);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &box;
    fixtureDef.friction = 0.2f;
    // The box has a side of 0.02 m and so an area of 0.0004 m², which at this density gives a mass
    // of 0.6 kg.
    fixtureDef.density = 1500.0f;
    b2Fixture* fixture = body->CreateFixture(&fixtureDef);
    // This friction replaces the 0.2 from the definition, so the box ends with 0.02.
    fixture->SetFriction(0.02f);
    fixture->SetRestitution(0.15f);
    fixture->SetUserData(fixtureUserData());
    fixture->SetFilterData(particleFilter(getState(), getColor()));
    body->ResetMassData();
    return body;
}

void SolidSource::reuseParticle(b2Body* body, const b2Vec2& position) {
    // Switching the body to static makes Box2D zero its velocities, so the reused box starts at
    // rest. Deactivating and reactivating it rebuilds its broad-phase proxies, so no contact from
    // its old place survives.
    body->SetTransform(position, randomAngle());
    body->SetType(b2_staticBody);
    body->SetType(b2_dynamicBody);
    body->SetActive(false);
    body->SetActive(true);
}

void SolidSource::drawSelf() {
    // Nothing is drawn until the level has loaded the art.
    if (!art_.isLoaded()) {
        return;
    }
    const std::uint32_t colour = drawnColor();
    forEachParticle([&](const b2Body* body, float) {
        // The image side is 8 × 0.01 = 0.08, four times the box's side of 0.02.
        drawSquare(art_.solid, colour, localPosition(*body), 8.0f * kHalfSize,
                   body->GetAngle() - kDrawnTurn);
    });
    vantrel::graphics::Renderer& renderer = vantrel::graphics::Renderer::instance();
    renderer.pushFilter(art_.lighten);
    // This second pass runs after every box is drawn, so each spot lies over all the boxes, and
    // only these spots go through the lighten filter.
    forEachParticle([&](const b2Body* body, float birth) {
        // Pulses once a second, each spot in its own phase.
        const float c = 0.5f * std::cos(2.0f * kPi * (birth - getAge()));
        // c runs from -0.5 to 0.5, so alpha runs from 0 to 255. At birth c = 0.5 and alpha is 255;
        // half a second later c = -0.5 and alpha is 0.
        const std::uint32_t alpha = static_cast<std::uint32_t>(255.0f * (c + 0.5f));
        // The mask keeps the drawn colour's red, green and blue and replaces its alpha with the
        // pulse's.
        drawSquare(art_.lightSpot, (colour & 0xFFFFFF00u) | alpha, localPosition(*body),
                   24.0f * kHalfSize, body->GetAngle() - kDrawnTurn + kPi * c);
    });
    renderer.popFilter();
}
