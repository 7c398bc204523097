#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"

// Object files: 320 pixels to the metre.
inline constexpr float objectPixelsPerMetre = 320.0f;

// The physics shapes of an object file's shapes. The file counts pixels from the centre of the
// layer's image with y down; the world counts metres with y up. The game's loader and the data
// tools both build through these, so that they judge the very same numbers.
namespace object_shapes {

float metres(std::int32_t pixels);
// A point of the file in the world.
b2Vec2 point(std::int32_t x, std::int32_t y);

// A box from its left and top edges and its size, which must be above 0.
std::unique_ptr<b2PolygonShape> box(std::int16_t left, std::int16_t top, std::int16_t width,
                                    std::int16_t height);
// A circle of a radius above 0.
std::unique_ptr<b2CircleShape> circle(std::int16_t x, std::int16_t y, std::int16_t radius);
// The polygon through `vertices`; null, with the reason, when polygonFault finds one.
std::unique_ptr<b2PolygonShape> polygon(std::span<const b2Vec2> vertices, std::string& reason);
// Why the game takes no polygon through these world vertices (an object file's points, flipped
// and in reverse order): a vertex not strictly inside every edge it is not on, reckoned in single
// precision as the physics will (not convex, not counter-clockwise in the world, or with
// repeated or collinear points), or its area from the origin (fanAreaFault). None when sound.
std::optional<std::string> polygonFault(std::span<const b2Vec2> vertices);

// A polygon's area as the physics sums it: triangle by triangle from the shape's origin, in
// single precision. Far from the origin the triangles' areas cancel, so a small polygon can come
// out at 0 or below; the physics stops on a polygon whose area is not above b2_epsilon, when it
// takes its centroid and when it weighs it.
float fanArea(std::span<const b2Vec2> vertices);
// Why the physics would stop on a polygon of these vertices: its area from the origin; none when
// it is above b2_epsilon.
std::optional<std::string> fanAreaFault(std::span<const b2Vec2> vertices);

}  // namespace object_shapes
