#pragma once

#include "Box2D/Common/b2Settings.h"

// A constraint made soft as a mass-spring-damper of the given frequency and damping ratio,
// solved implicitly over one step: gamma softens the effective mass and beta feeds the position
// error back into the velocity solve.
struct b2SoftConstraint {
    static b2SoftConstraint Of(float32 mass, float32 frequencyHz, float32 dampingRatio, float32 dt);

    float32 damping = 0.0f;    // d = 2 mass dampingRatio omega
    float32 stiffness = 0.0f;  // k = mass omega^2
    float32 gamma = 0.0f;      // 1 / (dt (d + dt k)), or 0
    float32 beta = 0.0f;       // dt k gamma
};
