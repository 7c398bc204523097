#pragma once

// Files measure y downwards and angles in radians; the world measures y upwards in metres and
// nodes take degrees.
inline constexpr float degreesPerRadian = 57.29578f;
inline constexpr float radiansPerDegree = 0.017453292f;
// Object files: 320 pixels to the metre.
inline constexpr float objectPixelsPerMetre = 320.0f;
