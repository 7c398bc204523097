#include "Box2D/Dynamics/Fluid/b2Sph.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "Box2D/Dynamics/b2Body.h"

namespace {
b2Vec2 WorldCenter(const b2Fixture* fixture) {
    const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
    return b2Mul(fixture->GetBody()->GetTransform(), circle->m_p);
}
}  // namespace

void b2SphComputeDensity(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    b2Body* bodyA = fixtureA->GetBody();
    b2Body* bodyB = fixtureB->GetBody();
    b2Assert(bodyA->GetType() == b2_sphBody && bodyB->GetType() == b2_sphBody);

    const b2Vec2 d = WorldCenter(fixtureB) - WorldCenter(fixtureA);
    const float32 r2 = d.x * d.x + d.y * d.y;

    const float32 q = b2_sphSmoothingLengthSquared - r2;
    const float32 w = q >= 0.0f ? b2_sphDensityCoefficient * q * q * q : 0.0f;

    fixtureA->SetDensity(fixtureA->GetDensity() + bodyB->GetMass() * w);
    fixtureB->SetDensity(fixtureB->GetDensity() + bodyA->GetMass() * w);
}

b2Vec2 b2SphSpikyGradient(const b2Vec2& d) {
    const float32 r = b2Sqrt(d.x * d.x + d.y * d.y);
    if (r > b2_sphSmoothingLength) {
        return b2Vec2();
    }
    const float32 reach = b2_sphSmoothingLength - r;
    return (b2_sphPressureCoefficient * reach * reach) * d;
}

void b2SphComputeForces(b2Body* bodyA, b2Body* bodyB) {
    const b2Fixture* fixtureA = bodyA->GetFixtureList();
    const b2Fixture* fixtureB = bodyB->GetFixtureList();
    const b2SphData* dataA = bodyA->GetSphData();
    const b2SphData* dataB = bodyB->GetSphData();

    const float32 volumeB = bodyB->GetMass() / fixtureB->GetDensity();

    // From B towards A: with positive pressures the pair repels.
    const b2Vec2 d = WorldCenter(fixtureA) - WorldCenter(fixtureB);
    const b2Vec2 gradient = b2SphSpikyGradient(d);
    const float32 meanPressure = (dataB->pressure + dataA->pressure) * b2_sphPressureMeanFactor;
    const b2Vec2 pressureForce = -volumeB * (meanPressure * gradient);

    const float32 r = d.Length();
    const float32 laplacian = r <= b2_sphSmoothingLength
                                  ? (b2_sphSmoothingLength - r) * b2_sphViscosityCoefficient
                                  : 0.0f;
    const b2Vec2 viscousTerm =
        (laplacian * volumeB) * (bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());

    // Each particle's own viscosity scales the drag it receives.
    bodyA->ApplyForce(pressureForce + dataA->viscosity * viscousTerm, bodyA->GetWorldCenter());
    bodyB->ApplyForce(-pressureForce - dataB->viscosity * viscousTerm, bodyB->GetWorldCenter());
}
