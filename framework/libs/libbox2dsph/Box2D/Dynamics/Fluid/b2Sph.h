#pragma once

#include "Box2D/Common/b2Math.h"

class b2Body;
class b2Fixture;

// Smoothed-particle constants, in metres and kilograms, as stored in single precision.
constexpr float32 b2_sphSmoothingLength = 0.1f;
constexpr float32 b2_sphSmoothingLengthSquared = 0.01f;
// 315 / (64 pi h^9): the density (poly6) kernel.
constexpr float32 b2_sphDensityCoefficient = 1566681344.0f;
// -45 / (pi h^6): the pressure (spiky) kernel's gradient.
constexpr float32 b2_sphPressureCoefficient = -14323943.0f;
// 45 / (pi h^6): the viscosity kernel's Laplacian.
constexpr float32 b2_sphViscosityCoefficient = 14323943.0f;
// A pair pushes with the mean of the two pressures.
constexpr float32 b2_sphPressureMeanFactor = 0.5f;

// Adds each particle's kernel term to the other's density, the density of its first fixture.
void b2SphComputeDensity(b2Fixture* fixtureA, b2Fixture* fixtureB);

// The pressure kernel's gradient times the offset d itself (d is not normalised); zero beyond
// the smoothing length.
b2Vec2 b2SphSpikyGradient(const b2Vec2& d);

// Applies the pressure and viscosity forces of one touching pair to both particles, at their
// centres of mass.
void b2SphComputeForces(b2Body* bodyA, b2Body* bodyB);
