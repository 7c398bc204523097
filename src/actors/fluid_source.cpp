/*
 * Builds and recycles the fluid particle bodies of a source. The constructor fills a fluid record
 * template from the material and points it at the source. Each new body gets one circle fixture
 * and a copy of that record. A reused body is moved, reset and given a cleared record. The derived
 * class chooses the positions through creationPoint and reusePoint.
 */
#include "actors/fluid_source.h"

#include "Box2D/Collision/Shapes/b2FluidShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "actors/particle_filter.h"

FluidSource::FluidSource(ParticleState state, const Material& material, float interval,
                         b2World& world, RemovalSet& removals, const ParticleArt& art)
    : Source(state, interval, world, removals, art), material_(material) {
    record_.restDensity = material.restDensity;
    record_.stiffness = material.stiffness;
    record_.viscosity = material.viscosity;
    record_.emitterData = this;
    record_.source = this;
}

b2Body* FluidSource::createParticle(const b2Vec2& position) {
    b2BodyDef bodyDef;
    bodyDef.type = b2_sphBody;
    bodyDef.position = creationPoint(position);
    bodyDef.allowSleep = material_.allowSleep;
    b2Body* body = world_.CreateBody(&bodyDef);

    b2FluidShape shape;
    shape.m_radius = material_.radius;
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.friction = 0.2f;
    fixtureDef.density = material_.restDensity;
    b2Fixture* fixture = body->CreateFixture(&fixtureDef);
    fixture->SetRestitution(material_.restitution);
    // Every particle fixture of the source shares the same user record, so contacts read the
    // source's state and colour from it.
    fixture->SetUserData(fixtureUserData());
    fixture->SetFilterData(particleFilter(getState(), getColor()));

    body->SetSphData(record_);
    body->ResetMassData();
    return body;
}

void FluidSource::reuseParticle(b2Body* body, const b2Vec2& position) {
    body->SetTransform(reusePoint(position), 0.0f);
    // Static and back zeroes the velocities; inactive and back gives new proxies and contacts.
    body->SetType(b2_staticBody);
    body->SetType(b2_sphBody);
    body->SetActive(false);
    body->SetActive(true);
    body->GetFixtureList()->SetDensity(material_.restDensity);
    // The body's record is read back and only its pressure and flags are cleared, so the rest of
    // what the body carried is kept. For a liquid particle, clearing the flags also drops its glow
    // level to 0.
    b2SphData record = *body->GetSphData();
    record.pressure = 0.0f;
    record.flags = 0;
    body->SetSphData(record);
}
