#pragma once

#include "Box2D/Common/b2Math.h"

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

// The density kernel at squared distance r2; zero beyond the smoothing length.
inline float32 b2SphDensityKernel(float32 r2) {
    const float32 q = b2_sphSmoothingLengthSquared - r2;
    return q >= 0.0f ? b2_sphDensityCoefficient * q * q * q : 0.0f;
}

// The pressure kernel's gradient times the offset d itself (d is not normalised); zero beyond
// the smoothing length.
b2Vec2 b2SphSpikyGradient(const b2Vec2& d);

// The viscosity kernel's Laplacian at distance r; zero beyond the smoothing length.
inline float32 b2SphViscosityLaplacian(float32 r) {
    return r <= b2_sphSmoothingLength ? (b2_sphSmoothingLength - r) * b2_sphViscosityCoefficient
                                      : 0.0f;
}

// One particle of a pair as the force routine sees it.
struct b2SphParticleState {
    b2Vec2 position;  // the shape's centre
    b2Vec2 velocity;
    float32 mass;
    float32 density;
    float32 pressure;
    float32 viscosity;
};

// The pressure and viscosity force that B exerts on A; B receives forceOnB. Equal and opposite
// when the two viscosities are equal.
struct b2SphPairForce {
    b2Vec2 forceOnA;
    b2Vec2 forceOnB;
};
b2SphPairForce b2SphComputeForces(const b2SphParticleState& a, const b2SphParticleState& b);
