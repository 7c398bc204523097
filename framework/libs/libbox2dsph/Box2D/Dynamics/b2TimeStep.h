#pragma once

#include "Box2D/Common/b2Settings.h"

// One step as the solvers see it.
struct b2TimeStep {
    float32 dt = 0.0f;       // seconds
    float32 inv_dt = 0.0f;   // 1 / dt, or 0 for a zero step
    float32 dtRatio = 0.0f;  // dt of this step times inv_dt of the previous one
    int32 velocityIterations = 0;
    int32 positionIterations = 0;
    bool warmStarting = false;
};
