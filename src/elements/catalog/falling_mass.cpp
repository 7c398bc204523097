#include "elements/catalog/falling_mass.h"

#include <sstream>

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "elements/catalog/object_shapes.h"

std::optional<std::string> fallingMassFault(std::span<const b2Shape* const> shapes, float density) {
    // The physics stops inside the weighing of such a polygon, so it is found first.
    for (const b2Shape* shape : shapes) {
        if (shape->GetType() == b2Shape::e_polygon) {
            const auto& polygon = static_cast<const b2PolygonShape&>(*shape);
            const std::span<const b2Vec2> vertices(polygon.m_vertices,
                                                   static_cast<std::size_t>(polygon.m_vertexCount));
            if (const auto fault = object_shapes::fanAreaFault(vertices)) {
                return "as a falling body, a box or polygon: " + *fault;
            }
        }
    }

    // A body lists its fixtures newest first, and its mass reset adds them up in that order.
    float mass = 0.0f;
    b2Vec2 center;
    float inertia = 0.0f;
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        b2MassData data;
        (*shape)->ComputeMass(&data, density);
        mass += data.mass;
        center += data.mass * data.center;
        inertia += data.I;
    }
    if (mass > 0.0f) {
        center *= 1.0f / mass;
    } else {
        mass = 1.0f;
    }
    // Without inertia about the origin the body does not turn, and nothing stops.
    if (inertia > 0.0f) {
        inertia -= mass * b2Dot(center, center);
        if (!(inertia > 0.0f)) {
            std::ostringstream reason;
            reason << "as a falling body, its rotational inertia about the centre of mass comes "
                      "out at "
                   << inertia
                   << " kg m2, not above 0: its shapes are too small for their distance from the "
                      "layer's centre";
            return reason.str();
        }
    }
    return std::nullopt;
}
