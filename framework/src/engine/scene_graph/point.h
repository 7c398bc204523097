#pragma once

namespace vantrel::engine {

// A position in a 2-D space: the world, a view or the logical screen, as the caller says.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace vantrel::engine
