#pragma once

#include <string>

// The death-test pattern of a failed live assertion, its condition text matched literally.
inline std::string AssertionRegex(const std::string& condition) {
    std::string pattern = "Assertion failed: ";
    for (const char c : condition) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}
