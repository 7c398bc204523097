#include "elements/catalog/falling_mass.h"

#include <sstream>
#include <vector>

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2BodyMass.h"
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
    std::vector<b2MassData> fixtures(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        shapes[shapes.size() - 1 - i]->ComputeMass(&fixtures[i], density);
    }
    const b2BodyMass body = b2ComputeBodyMass(fixtures.data(), static_cast<int32>(fixtures.size()));
    // Without inertia about the origin the body does not turn, and nothing stops.
    if (body.hasInertia && !(body.data.I > 0.0f)) {
        std::ostringstream reason;
        reason << "as a falling body, its rotational inertia about the centre of mass comes "
                  "out at "
               << body.data.I
               << " kg m2, not above 0: its shapes are too small for their distance from the "
                  "layer's centre";
        return reason.str();
    }
    return std::nullopt;
}
