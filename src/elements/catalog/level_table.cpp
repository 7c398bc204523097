/*
 * Turns raw texts and counts from the level table into usable values or reason strings, in the
 * same form for the game and the data check.
 */
#include "elements/catalog/level_table.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace level_table {

std::optional<std::string> levelFile(const char* text) {
    // Both null and an empty string count as no file named.
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    return "levels/" + std::string(text);
}

std::optional<std::string> levelCountFault(int count) {
    if (count < 1) {
        return "lists no level";
    }
    if (count > kMaxLevels) {
        return "lists " + std::to_string(count) + " levels, more than the " +
               std::to_string(kMaxLevels) + " the level selection has plates for";
    }
    return std::nullopt;
}

// text must not be null here, because strlen is called on it, unlike levelFile and readParTime.
std::optional<std::string> offsetFault(const char* text) {
    const char* end = text + std::strlen(text);
    double value = 0.0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // from_chars must consume the whole text, so "12px" stops early and is refused; it parses
    // "inf" and "nan", so isfinite rejects those as well.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return "\"" + std::string(text) + "\" is not a finite number of level pixels";
    }
    if (std::abs(value) > kMaxOffset) {
        return "\"" + std::string(text) + "\" lies beyond any level (at most " +
               std::to_string(static_cast<long>(kMaxOffset)) + " pixels either way)";
    }
    return std::nullopt;
}

ParTime readParTime(const char* text) {
    if (text == nullptr) {
        return {};
    }
    const char* end = text + std::strlen(text);
    long value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // from_chars accepts no leading '+' or spaces. Example: "90" gives 90 seconds, while "0",
    // "3601", "+90" and "90s" each leave the default of 100 and set a fault.
    if (error != std::errc() || stop != end || value < 1 || value > kMaxParTime) {
        return {.fault = "\"" + std::string(text) +
                         "\" is not a whole number of seconds from 1 to " +
                         std::to_string(kMaxParTime)};
    }
    return {.seconds = static_cast<std::int32_t>(value)};
}

}  // namespace level_table
