#include "data_compiler/falling_objects.h"

#include <memory>
#include <vector>

#include "data_compiler/polygon_rules.h"
#include "elements/catalog/falling_mass.h"
#include "elements/catalog/object_shapes.h"
#include "elements/catalog/obstacle_classes.h"

namespace quillmere::data {
namespace {

// The shape the game makes of a fixture of the file; none for an output point.
std::unique_ptr<b2Shape> fixtureShape(const ObjectShape& shape) {
    if (roleOf(shape) == ShapeRole::output) {
        return nullptr;
    }
    const auto& [a, b, c, d] = shape.values;
    switch (shape.kind) {
        case ShapeKind::box:
            return object_shapes::box(a, b, c, d);
        case ShapeKind::circle:
            return object_shapes::circle(a, b, c);
        case ShapeKind::polygon: {
            std::string reason;
            return object_shapes::polygon(gamePolygonVertices(shape.points), reason);
        }
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> fallingObjectProblem(const ObjectFile& object, const std::string& path) {
    const std::optional<float> density =
        obstacle_classes::fallingDensity(obstacle_classes::classOf(loaderName(path)));
    if (!density) {
        return std::nullopt;
    }
    // The body gets the fixtures layer by layer, each layer's in file order.
    std::vector<std::unique_ptr<b2Shape>> owned;
    std::vector<const b2Shape*> shapes;
    for (const ObjectLayer& layer : object.layers) {
        for (const ObjectShape& shape : layer.shapes) {
            if (std::unique_ptr<b2Shape> made = fixtureShape(shape)) {
                shapes.push_back(made.get());
                owned.push_back(std::move(made));
            }
        }
    }
    return fallingMassFault(shapes, *density);
}

}  // namespace quillmere::data
