/*
 * Turns object-file geometry in pixels into Box2D shapes, and checks polygons with the same
 * single-precision arithmetic the physics uses. Pixels become metres by dividing by 320, and y is
 * negated. polygon refuses vertices that polygonFault rejects. polygonFault checks convexity and
 * winding edge by edge, then hands off to fanAreaFault, which judges the area that fanArea sums.
 */
#include "elements/catalog/object_shapes.h"

#include <sstream>

namespace object_shapes {

float metres(std::int32_t pixels) {
    return static_cast<float>(pixels) / objectPixelsPerMetre;
}

b2Vec2 point(std::int32_t x, std::int32_t y) {
    // Flips y: file point (0, 320) becomes world point (0, -1).
    return b2Vec2(metres(x), -metres(y));
}

std::unique_ptr<b2PolygonShape> box(std::int16_t left, std::int16_t top, std::int16_t width,
                                    std::int16_t height) {
    auto shape = std::make_unique<b2PolygonShape>();
    // The centre is computed in float, so an odd size keeps its half pixel. Example: left -10, top
    // 0, width 20, height 10 give half-extents 0.03125 by 0.015625, centred at (0, -0.015625).
    shape->SetAsBox(metres(width) / 2.0f, metres(height) / 2.0f,
                    b2Vec2((left + width / 2.0f) / objectPixelsPerMetre,
                           -(top + height / 2.0f) / objectPixelsPerMetre),
                    0.0f);
    return shape;
}

std::unique_ptr<b2CircleShape> circle(std::int16_t x, std::int16_t y, std::int16_t radius) {
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = metres(radius);
    shape->m_p = point(x, y);
    return shape;
}

std::unique_ptr<b2PolygonShape> polygon(std::span<const b2Vec2> vertices, std::string& reason) {
    if (const auto fault = polygonFault(vertices)) {
        reason = *fault;
        return nullptr;
    }
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(vertices.data(), static_cast<int32>(vertices.size()));
    return shape;
}

std::optional<std::string> polygonFault(std::span<const b2Vec2> vertices) {
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const b2Vec2 edge = vertices[next] - vertices[i];
        for (std::size_t j = 0; j < n; ++j) {
            // For every edge, each other vertex must give a strictly positive cross product. Zero
            // rejects repeated or collinear points, and a negative value rejects a concave shape
            // or clockwise order. Example: (0,0),(1,0),(1,1),(0,1) passes, since edge (1,0)
            // against (1,1) gives 1.
            if (j != i && j != next && b2Cross(edge, vertices[j] - vertices[i]) <= 0.0f) {
                return "the polygon must be convex, without repeated or collinear points, and "
                       "run clockwise on screen in the object file (counter-clockwise in its "
                       "source), as the game reckons it in single-precision metres";
            }
        }
    }
    // With fewer than three vertices no cross product is tested, but the summed area comes out at
    // 0 and fanAreaFault refuses them.
    return fanAreaFault(vertices);
}

// Term by term as the physics adds it up.
float fanArea(std::span<const b2Vec2> vertices) {
    float area = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // The last term wraps back to the first vertex to close the fan.
        const b2Vec2& next = i + 1 < vertices.size() ? vertices[i + 1] : vertices[0];
        area += 0.5f * b2Cross(vertices[i], next);
    }
    return area;
}

std::optional<std::string> fanAreaFault(std::span<const b2Vec2> vertices) {
    const float area = fanArea(vertices);
    // Strictly above b2_epsilon; an area equal to it is still refused.
    if (area > b2_epsilon) {
        return std::nullopt;
    }
    std::ostringstream reason;
    reason << "the area, summed from the layer's centre as the physics sums it, comes out at "
           << area << " square metres, not above " << b2_epsilon
           << ": the shape is too small for its distance from the centre";
    return reason.str();
}

}  // namespace object_shapes
