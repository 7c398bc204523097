/*
 * Computes the pressure and viscosity forces between two smoothed particles: the spiky-kernel
 * gradient scales the mean of both pressures, the viscosity Laplacian pulls velocities together,
 * and B's volume weights both terms.
 */
#include "Box2D/Dynamics/Fluid/b2Sph.h"

b2Vec2 b2SphSpikyGradient(const b2Vec2& d) {
    const float32 r = b2Sqrt(d.x * d.x + d.y * d.y);
    // Outside the smoothing length there is no force; at exactly r equal to the length, reach is
    // zero, so the result is zero as well.
    if (r > b2_sphSmoothingLength) {
        return b2Vec2();
    }
    const float32 reach = b2_sphSmoothingLength - r;
    return (b2_sphPressureCoefficient * reach * reach) * d;
}

b2SphPairForce b2SphComputeForces(const b2SphParticleState& a, const b2SphParticleState& b) {
    const float32 volumeB = b.mass / b.density;

    // From B towards A: with positive pressures the pair repels.
    const b2Vec2 d = a.position - b.position;
    const b2Vec2 gradient = b2SphSpikyGradient(d);
    const float32 meanPressure = (b.pressure + a.pressure) * b2_sphPressureMeanFactor;
    const b2Vec2 pressureForce = -volumeB * (meanPressure * gradient);

    const float32 laplacian = b2SphViscosityLaplacian(d.Length());
    const b2Vec2 viscousTerm = (laplacian * volumeB) * (b.velocity - a.velocity);

    // Each particle's own viscosity scales the drag it receives.
    return {pressureForce + a.viscosity * viscousTerm, -pressureForce - b.viscosity * viscousTerm};
}
