#pragma once

#include <string>

namespace quillmere::data {

// Sources give angles in degrees, turning clockwise on screen (y points down); the binary files
// hold radians as singles in the same sense.
float radiansFromDegrees(double degrees);
// The shortest decimal text of degrees that compiles back to exactly these radians, so that a
// dumped file compiles to the same bytes.
std::string degreesText(float radians);
// Whether a source must write the angle out: any but +0, which a left-out angle gives back (-0
// compares equal to 0 but is other bytes).
bool hasAngle(float radians);

}  // namespace quillmere::data
