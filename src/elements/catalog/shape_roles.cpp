#include "elements/catalog/shape_roles.h"

namespace shape_roles {

ShapeRole roleOf(std::uint8_t flag, bool circle) {
    switch (flag) {
        case static_cast<std::uint8_t>(ShapeRole::sensor):
            return ShapeRole::sensor;
        case static_cast<std::uint8_t>(ShapeRole::attractor):
            return ShapeRole::attractor;
        case static_cast<std::uint8_t>(ShapeRole::output):
            // Only a circle has the centre that marks the point.
            return circle ? ShapeRole::output : ShapeRole::solid;
        default:
            return ShapeRole::solid;
    }
}

}  // namespace shape_roles
