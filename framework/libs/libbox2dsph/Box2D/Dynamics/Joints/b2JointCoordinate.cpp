/*
 * Implements the shared limit and motor steps of joints that control one angle or translation.
 * b2LimitStateOf classifies the coordinate, and b2UpdateLimitState uses it at step start to decide
 * whether the limit impulse may be kept. b2CorrectLimit turns a state into a clamped position
 * error, and b2SolveMotor updates a bounded accumulated motor impulse.
 */
#include "Box2D/Dynamics/Joints/b2JointCoordinate.h"

b2LimitState b2LimitStateOf(float32 value, float32 lower, float32 upper, float32 equalTolerance) {
    // Near-equal limits are tested first, so they win over any value. For example, lower 0, upper
    // 0.001 and tolerance 0.01 give e_equalLimits.
    if (b2Abs(upper - lower) < equalTolerance) {
        return e_equalLimits;
    }
    // A value exactly at lower counts as at the limit.
    if (value <= lower) {
        return e_atLowerLimit;
    }
    if (value >= upper) {
        return e_atUpperLimit;
    }
    return e_inactiveLimit;
}

b2LimitState b2UpdateLimitState(b2LimitState previous, float32 value, float32 lower, float32 upper,
                                float32 equalTolerance, float32* limitImpulse) {
    const b2LimitState state = b2LimitStateOf(value, lower, upper, equalTolerance);
    // Moving into e_equalLimits or staying in the same state keeps the impulse.
    const bool entered = state != previous && state != e_equalLimits;
    if (state == e_inactiveLimit || entered) {
        *limitImpulse = 0.0f;
    }
    return state;
}

b2LimitCorrection b2CorrectLimit(b2LimitState state, float32 value, float32 lower, float32 upper,
                                 float32 slop, float32 maxCorrection) {
    b2LimitCorrection correction;
    correction.active = state != e_inactiveLimit;
    switch (state) {
        case e_equalLimits:
            // For example, lower 1, value 1.3 and maxCorrection 0.2 give C = 0.2 and error = 0.3.
            correction.C = b2Clamp(value - lower, -maxCorrection, maxCorrection);
            correction.error = b2Abs(value - lower);
            break;
        case e_atLowerLimit:
            // For example, lower 0, value -0.1 and slop 0.005 give C = -0.095 and error 0.1. A
            // value of 0.002 gives 0.007, which clamps to C = 0.
            correction.C = b2Clamp(value - lower + slop, -maxCorrection, 0.0f);
            correction.error = lower - value;
            break;
        case e_atUpperLimit:
            correction.C = b2Clamp(value - upper - slop, 0.0f, maxCorrection);
            correction.error = value - upper;
            break;
        case e_inactiveLimit:
            break;
    }
    return correction;
}

b2LimitCorrection b2CorrectTranslationLimit(float32 translation, float32 lower, float32 upper) {
    // Limits closer than twice the linear slop count as equal.
    const b2LimitState state = b2LimitStateOf(translation, lower, upper, 2.0f * b2_linearSlop);
    return b2CorrectLimit(state, translation, lower, upper, b2_linearSlop, b2_maxLinearCorrection);
}

float32 b2SolveMotor(float32 speed, float32 motorSpeed, float32 motorMass, float32 maxImpulse,
                     float32* motorImpulse) {
    const float32 old = *motorImpulse;
    *motorImpulse = b2Clamp(old + motorMass * (motorSpeed - speed), -maxImpulse, maxImpulse);
    return *motorImpulse - old;
}
