/*
 * Derives the spring and damper coefficients and the implicit-step terms gamma and beta from a
 * mass, frequency, damping ratio and step.
 */
#include "Box2D/Dynamics/Joints/b2SoftConstraint.h"

b2SoftConstraint b2SoftConstraint::Of(float32 mass, float32 frequencyHz, float32 dampingRatio,
                                      float32 dt) {
    const float32 omega = 2.0f * b2_pi * frequencyHz;
    b2SoftConstraint soft;
    soft.damping = 2.0f * mass * dampingRatio * omega;
    soft.stiffness = mass * (omega * omega);
    const float32 softness = dt * (soft.damping + dt * soft.stiffness);
    // A zero mass, frequency or dt makes softness zero, which leaves gamma and beta at zero.
    soft.gamma = softness != 0.0f ? 1.0f / softness : 0.0f;
    soft.beta = dt * soft.stiffness * soft.gamma;
    return soft;
}
