#pragma once

#include <cstdint>

// What a shape record of an object file is for: a solid fixture, a sensor (an apparatus's
// input), an output point (a circle's centre, no fixture) or an attractor sensor.
enum class ShapeRole : std::uint8_t { solid = 0, sensor = 1, output = 2, attractor = 3 };

namespace shape_roles {

// The role the game gives a shape of this flag byte: 1 a sensor, 3 an attractor, 2 an output
// point on a circle. Any other flag, and 2 on a box or polygon, make a solid fixture. The data
// tools count sensors, attractors and output points through this too.
ShapeRole roleOf(std::uint8_t flag, bool circle);

}  // namespace shape_roles
