/*
 * Checks single values from level and object files, each check returning a readable reason or
 * none. Coordinates are held to the shared limit, angles must be finite in radians and in degrees,
 * and text must be well-formed UTF-8 without zero bytes.
 */
#include "data_compiler/value_rules.h"

#include <cmath>

#include "elements/units.h"

namespace quillmere::data {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at the start of `text`; 0 when there is none.
std::size_t characterLength(std::string_view text) {
    // Callers pass only non-empty text, so the first byte is in range. Leads 0x80 to 0xC1 and
    // above 0xF4 give length 0.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            return 0;
        }
    }
    // No overlong forms, surrogates or values beyond U+10FFFF.
    const auto second = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
    // For example, E0 80 80 passes the continuation test but is an overlong form, so a second byte
    // below 0xA0 after 0xE0 refuses it.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

}  // namespace

std::optional<std::string> coordinateProblem(std::int64_t pixels) {
    if (pixels < -coordinateLimit || pixels > coordinateLimit) {
        return std::to_string(pixels) + " px lies outside -" + std::to_string(coordinateLimit) +
               ".." + std::to_string(coordinateLimit);
    }
    return std::nullopt;
}

std::optional<std::string> angleProblem(float radians) {
    // The degree value is checked separately, since a finite radian value can still become
    // infinite once scaled.
    if (!std::isfinite(radians) || !std::isfinite(-radians * degreesPerRadian)) {
        return std::string("the angle is not a finite number of degrees");
    }
    return std::nullopt;
}

std::optional<std::string> textProblem(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // This test comes before characterLength because a zero byte would pass there as a
        // one-byte character.
        if (text[i] == '\0') {
            return std::string("the text holds a zero byte");
        }
        const std::size_t length = characterLength(text.substr(i));
        if (length == 0) {
            return "the text is not UTF-8 at byte " + std::to_string(i);
        }
        i += length;
    }
    return std::nullopt;
}

}  // namespace quillmere::data
