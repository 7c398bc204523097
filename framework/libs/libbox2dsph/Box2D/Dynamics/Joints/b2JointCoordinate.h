#pragma once

#include "Box2D/Dynamics/Joints/b2Joint.h"

// Limits and motors of the joints that control one coordinate: an angle or a translation.

// Where value stands against the limits; limits closer than equalTolerance hold the coordinate
// at the lower one.
b2LimitState b2LimitStateOf(float32 value, float32 lower, float32 upper, float32 equalTolerance);

// The state at the start of a step. The limit impulse is dropped when the coordinate comes
// off its limits or reaches a limit it was not at, so that only a held limit warm-starts.
b2LimitState b2UpdateLimitState(b2LimitState previous, float32 value, float32 lower, float32 upper,
                                float32 equalTolerance, float32* limitImpulse);

// Position correction of a limit: the error C to remove this iteration and how far the
// coordinate lies beyond its limit.
struct b2LimitCorrection {
    bool active = false;
    float32 C = 0.0f;
    float32 error = 0.0f;
};

// A coordinate at a one-sided limit keeps slop inside it, so contact with the limit is kept
// rather than lost and found again every step; each correction is clamped to maxCorrection.
b2LimitCorrection b2CorrectLimit(b2LimitState state, float32 value, float32 lower, float32 upper,
                                 float32 slop, float32 maxCorrection);

// The same for a translation, its state judged afresh from the current translation.
b2LimitCorrection b2CorrectTranslationLimit(float32 translation, float32 lower, float32 upper);

// One velocity iteration of a motor of bounded impulse driving the coordinate's speed to
// motorSpeed; answers the change of the accumulated impulse, which is what to apply.
float32 b2SolveMotor(float32 speed, float32 motorSpeed, float32 motorMass, float32 maxImpulse,
                     float32* motorImpulse);
