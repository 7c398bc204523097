#pragma once

// Object files count objectPixelsPerMetre pixels to the metre.
#include "elements/catalog/object_shapes.h"

// Files measure y downwards and angles in radians; the world measures y upwards in metres and
// nodes take degrees.
inline constexpr float degreesPerRadian = 57.29578f;
inline constexpr float radiansPerDegree = 0.017453292f;
