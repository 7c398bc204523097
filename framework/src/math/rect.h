#pragma once

namespace vantrel::math {

// Axis-aligned rectangle: (x, y) is the corner with the smaller coordinates. Never normalised:
// a negative width or height enters the computations as it is.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The smallest rectangle holding both; a zero-size rectangle counts like any other.
    static Rect unite(const Rect& a, const Rect& b);
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace vantrel::math
