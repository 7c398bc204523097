#pragma once

namespace vantrel::animation {

// Eases map the progress t in [0, 1] to the fraction of the way from start to end, as a float:
// an ease-out can reach 1.0 a little before t does.

struct LinearEase {
    static float ease(float t) { return t; }
};

struct QuadraticEaseIn {
    static float ease(float t) { return t * t; }
};

struct QuadraticEaseOut {
    static float ease(float t) {
        const float rest = 1.0f - t;
        return 1.0f - rest * rest;
    }
};

}  // namespace vantrel::animation
