#pragma once

#include "Box2D/Common/b2Settings.h"

// The per-particle record of a fluid body. The engine reads and writes the first four fields
// only; the last three are the game's bookkeeping. A particle's record is written through
// b2Body::SetSphData, which refuses values the step cannot work with.
struct b2SphData {
    float32 pressure = 0.0f;     // written at the start of every solve
    float32 restDensity = 0.0f;  // finite and positive once set
    float32 stiffness = 0.0f;
    float32 viscosity = 0.0f;
    void* emitterData = nullptr;
    void* source = nullptr;
    uint32 flags = 0;
};
