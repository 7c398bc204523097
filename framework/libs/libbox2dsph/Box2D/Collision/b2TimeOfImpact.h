#pragma once

#include "Box2D/Collision/b2Distance.h"
#include "Box2D/Common/b2Math.h"

struct b2TOIInput {
    b2DistanceProxy proxyA;
    b2DistanceProxy proxyB;
    b2Sweep sweepA;
    b2Sweep sweepB;
    float32 tMax = 1.0f;  // the sweep interval is [0, tMax]
};

struct b2TOIOutput {
    enum State { e_unknown, e_failed, e_overlapped, e_touching, e_separated };

    State state = e_unknown;
    float32 t = 0.0f;
};

// The first time in [0, tMax] at which the two moving shapes come within the target separation
// of each other (their radii less three linear slops, at least one linear slop), found by
// conservative advancement: each step separates the shapes along the axis of their closest
// features and finds the time that axis closes to the target.
void b2TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input);
