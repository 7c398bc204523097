/*
 * Builds single bodies in a b2World for the physics tests and records contact callbacks. Each
 * builder fills a b2BodyDef, creates the body, then attaches one fixture made from a shape on the
 * builder's own stack, so the fixture is created before the function returns. CreateParticle also
 * recomputes the mass and attaches an SPH record after the fixture. RecordingListener appends one
 * entry per callback in the order the world makes them, and Count tallies them by kind.
 */
#pragma once

#include <string>
#include <vector>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2FluidShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "Box2D/Dynamics/b2World.h"

// Small worlds for the physics tests, built the way the game builds its own.
namespace physics_test {

inline constexpr float32 k_dt = 1.0f / 60.0f;
inline constexpr float32 k_liquidRadius = 0.01f;
inline constexpr float32 k_liquidRestDensity = 1000.0f;

// radius goes to the fluid shape, restDensity to both the fixture density and the SPH record, and
// stiffness and viscosity to the record only.
struct FluidSettings {
    float32 radius = k_liquidRadius;
    float32 restDensity = k_liquidRestDensity;
    float32 stiffness = 0.05f;
    float32 viscosity = 0.01f;
};

// A liquid particle as a source emits it: fluid body, fluid shape, fixture density = rest
// density, then the record.
inline b2Body* CreateParticle(b2World& world, const b2Vec2& position,
                              const FluidSettings& settings = {}, const b2Filter& filter = {}) {
    b2BodyDef def;
    def.type = b2_sphBody;
    def.position = position;
    // Sleeping is turned off for every particle, so it is never put to sleep.
    def.allowSleep = false;
    b2Body* body = world.CreateBody(&def);

    b2FluidShape shape;
    shape.m_radius = settings.radius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = settings.restDensity;
    fixture.filter = filter;
    body->CreateFixture(&fixture);
    // Recomputes the body's mass from the fixture just attached, whose density is the rest
    // density.
    body->ResetMassData();

    b2SphData data;
    data.restDensity = settings.restDensity;
    data.stiffness = settings.stiffness;
    data.viscosity = settings.viscosity;
    body->SetSphData(data);
    return body;
}

struct BoxSettings {
    float32 density = 1.0f;
    float32 friction = 0.2f;
    float32 restitution = 0.0f;
    bool isSensor = false;
    b2Filter filter;
};

// Only density differs; friction 0.2, restitution 0, no sensor and the default filter are kept.
inline BoxSettings WithDensity(float32 density) {
    BoxSettings settings;
    settings.density = density;
    return settings;
}

// hx and hy are half extents: hx = 1, hy = 0.5 gives a 2 by 1 box centred on position.
inline b2Body* CreateBox(b2World& world, b2BodyType type, const b2Vec2& position, float32 hx,
                         float32 hy, const BoxSettings& settings = {}) {
    b2BodyDef def;
    def.type = type;
    def.position = position;
    b2Body* body = world.CreateBody(&def);

    b2PolygonShape shape;
    shape.SetAsBox(hx, hy);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = settings.density;
    fixture.friction = settings.friction;
    fixture.restitution = settings.restitution;
    fixture.isSensor = settings.isSensor;
    fixture.filter = settings.filter;
    body->CreateFixture(&fixture);
    return body;
}

// Uses the shape-and-density overload, so friction, restitution, sensor flag and filter keep the
// b2FixtureDef defaults.
inline b2Body* CreateCircle(b2World& world, b2BodyType type, const b2Vec2& position, float32 radius,
                            float32 density = 1.0f) {
    b2BodyDef def;
    def.type = type;
    def.position = position;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    body->CreateFixture(&shape, density);
    return body;
}

// Records every listener call as "Begin", "End", "PreSolve" or "PostSolve".
class RecordingListener : public b2ContactListener {
  public:
    // contact is the pointer the world passed to the callback; the listener does not own it.
    struct Call {
        std::string kind;
        b2Contact* contact;
    };

    void BeginContact(b2Contact* contact) override { calls.push_back({"Begin", contact}); }
    void EndContact(b2Contact* contact) override { calls.push_back({"End", contact}); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        calls.push_back({"PreSolve", contact});
    }
    void PostSolve(b2Contact* contact, const b2ContactImpulse*) override {
        calls.push_back({"PostSolve", contact});
    }

    // Exact, case-sensitive match on kind; an unknown kind gives 0.
    int Count(const std::string& kind) const {
        int count = 0;
        for (const Call& call : calls) {
            count += call.kind == kind ? 1 : 0;
        }
        return count;
    }

    std::vector<Call> calls;
};

}  // namespace physics_test
