/*
 * Converts source angles in degrees to single-precision radians, and turns radians back into
 * degree text that reproduces the same float, so a dumped file compiles to the same bytes.
 * degreesText tries more and more decimals until radiansFromDegrees of the parsed text gives the
 * original radians.
 */
#include "data_compiler/angles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace quillmere::data {
namespace {

template <class ReadsBack>
std::string shortestText(double value, ReadsBack readsBack) {
    // Plain decimals read best for angles; the exponent form only where they cannot carry it.
    char text[400];
    // Fewest decimals first: radians compiled from 90 read back as "90" at 0 decimals, so they are
    // never written as "90.0000025".
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (readsBack(std::strtod(text, nullptr))) {
            return text;
        }
    }
    // Reached only when no fixed form up to 17 decimals reads back; %.17g is enough digits to
    // round-trip any double.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

float radiansFromDegrees(double degrees) {
    return static_cast<float>(degrees * std::numbers::pi / 180.0);
}

std::string degreesText(float radians) {
    return shortestText(
        static_cast<double>(radians) * 180.0 / std::numbers::pi,
        [radians](double degrees) { return radiansFromDegrees(degrees) == radians; });
}

bool hasAngle(float radians) {
    return radians != 0.0f || std::signbit(radians);
}

}  // namespace quillmere::data
