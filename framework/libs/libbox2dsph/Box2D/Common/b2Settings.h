#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>

#include "logging/assertion.h"

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using float32 = float;

// Live in every build. Forwarding through a second macro expands macros in the condition text.
#define b2Assert(A) VANTREL_ASSERT(A)

constexpr float32 b2_maxFloat = FLT_MAX;
constexpr float32 b2_epsilon = 1.192092896e-07F;
static_assert(b2_epsilon == FLT_EPSILON);
constexpr float32 b2_pi = 3.14159265359f;

// Collision

constexpr int32 b2_maxManifoldPoints = 2;
constexpr int32 b2_maxPolygonVertices = 8;

// Fat-box margin of broad-phase proxies.
constexpr float32 b2_aabbExtension = 0.02f;
// A moved proxy's fat box is stretched by this many displacements, predicting the next step.
constexpr float32 b2_aabbMultiplier = 1.2f;

// Collision and constraint tolerance, chosen to be numerically significant but visually small.
constexpr float32 b2_linearSlop = 0.005f;
// Two degrees.
constexpr float32 b2_angularSlop = 0.034906585f;
// Skin of every polygon, keeping polygons apart so that stacking stays smooth.
constexpr float32 b2_polygonRadius = 2.0f * b2_linearSlop;

// Dynamics

// Contacts gathered around one body in a time-of-impact step.
constexpr int32 b2_maxTOIContacts = 32;
// Correction factor and pass limit of the one-body time-of-impact position solve.
constexpr float32 b2_toiBaumgarte = 0.75f;
constexpr int32 b2_maxTOISolverIterations = 20;

// Restitution applies only to approach speeds above this.
constexpr float32 b2_velocityThreshold = 1.0f;
// Clamp of one position correction, against overshoot.
constexpr float32 b2_maxLinearCorrection = 0.2f;
// Eight degrees.
constexpr float32 b2_maxAngularCorrection = 0.13962634f;

// Motion limits per step, compared squared, keeping the solvers stable.
constexpr float32 b2_maxTranslation = 2.0f;
constexpr float32 b2_maxTranslationSquared = b2_maxTranslation * b2_maxTranslation;
constexpr float32 b2_maxRotation = 0.5f * b2_pi;
constexpr float32 b2_maxRotationSquared = b2_maxRotation * b2_maxRotation;

// Fraction of the overlap removed per position pass.
constexpr float32 b2_contactBaumgarte = 0.2f;

// Limits of the world and its bodies: values beyond them are a caller's mistake, refused where
// they enter.

// No point of the world lies farther than this from the origin on either axis. Out to it the
// products the step forms of positions (squared distances, and lever arms times turns up to
// b2_maxAngularSpeed) stay far inside the float range.
constexpr float32 b2_maxCoordinate = 1.0e8f;
// The longest step: a simulation step is a small part of a second, and a longer one makes
// gravity and forces give velocities that overflow the solvers' products.
constexpr float32 b2_maxTimeStep = 1.0f;
// The shortest step other than 0. The next step starts from this one's impulses scaled by the
// ratio of the two steps' lengths, at most b2_maxTimeStep / b2_minTimeStep: far larger ratios
// overflow those impulses, and below about 3e-39 s a step's inverse is no longer a float.
constexpr float32 b2_minTimeStep = 1.0e-6f;
// The fastest a body may be made to move, on either axis, and to turn: by its definition, by
// SetLinearVelocity and SetAngularVelocity, or by an impulse. A step moves a body at most
// b2_maxTranslation and turns it at most b2_maxRotation, at b2_minTimeStep 2e6 m/s and about
// 1.6e6 rad/s; the limits lie above that with room for rounding, so that any velocity a step
// leaves can be set again. Within them a turn times a lever arm across the world stays far inside
// the float range; what they keep of a bounce is told at b2_maxRestitution.
constexpr float32 b2_maxSpeed = 1.0e7f;
constexpr float32 b2_maxAngularSpeed = 1.0e7f;
static_assert(2.0f * b2_maxTranslation / b2_minTimeStep <= b2_maxSpeed);
static_assert(2.0f * b2_maxRotation / b2_minTimeStep <= b2_maxAngularSpeed);
// The highest frequency of a joint's spring. Far above any rate a world is stepped at (a spring
// that swings faster than its step is as stiff as the step can make it), and low enough that
// mass x omega squared stays finite for every body lighter than 8e24 kg; above it the spring's
// terms overflow.
constexpr float32 b2_maxSpringFrequency = 1.0e6f;
// The strongest pull of a mouse joint. Its solver compares squared impulses with the square of
// the force times the step; beyond this that square overflows and the bound is no longer kept.
constexpr float32 b2_maxMouseForce = 1.0e19f;
static_assert(b2_maxMouseForce * b2_maxTimeStep * b2_maxMouseForce * b2_maxTimeStep < b2_maxFloat);
// The largest size of a joint's reference angle, in radians: some sixteen thousand turns, where
// neighbouring floats still lie 0.008 rad apart, far closer than b2_angularSlop. The weld and
// prismatic joints turn a body back through its whole angular error in one pass, moving it by
// that angle times its anchor's lever arm: errors near the top of the float range fling it out
// of that range.
constexpr float32 b2_maxReferenceAngle = 1.0e5f;
// The highest friction of a fixture. Far above any material, and low enough that the product
// of two frictions, whose root is a contact's friction, stays finite.
constexpr float32 b2_maxFriction = 1.0e19f;
static_assert(b2_maxFriction * b2_maxFriction < b2_maxFloat);
// The highest restitution of a fixture. Far above any material (above 1 a bounce gains energy),
// and low enough that the speed a bounce aims for, the restitution times the approach, is a
// float while neither body turns: within the speed limits, which bound each axis, two bodies
// approach at less than 3 b2_maxSpeed along any normal. That is all it keeps. The solver reaches
// that speed through an impulse, the speed times the contact's effective mass, which acts
// through lever arms; and a turn adds its rate times a lever arm to the approach. So bounces far
// above 1 can turn heavy, large or fast-turning bodies into NaN: two 10 m boxes of 100 kg
// meeting head-on at b2_maxSpeed do.
constexpr float32 b2_maxRestitution = 1.0e30f;
static_assert(b2_maxRestitution * (3.0f * b2_maxSpeed) < b2_maxFloat);

// Sleep

constexpr float32 b2_timeToSleep = 0.5f;
constexpr float32 b2_linearSleepTolerance = 0.01f;
// Two degrees.
constexpr float32 b2_angularSleepTolerance = 0.034906585f;

// The engine's heap: the framework's general allocator. Throws std::bad_alloc when exhausted.
void* b2Alloc(std::size_t size);
void b2Free(void* mem);
