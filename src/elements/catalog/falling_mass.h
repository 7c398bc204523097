#pragma once

#include <optional>
#include <span>
#include <string>

class b2Shape;

// Why the physics would stop on a falling (dynamic) body whose fixtures hold `shapes`, in the
// order the body gets them, each fixture of `density`: a box or polygon whose area from the
// body's origin does not come out above b2_epsilon, or a rotational inertia about the centre of
// mass that does not come out above 0. Shapes far from the origin for their size do that: their
// inertia about the origin and the parallel-axis term cancel in single precision. Worked out by
// the physics' own sum, which the body's mass reset calls; none when the body gets a positive
// mass and inertia.
std::optional<std::string> fallingMassFault(std::span<const b2Shape* const> shapes, float density);
