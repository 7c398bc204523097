#pragma once

#include <string>

// The text matched literally in a regular expression.
inline std::string LiteralRegex(const std::string& text) {
    std::string pattern;
    for (const char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

// The death-test pattern of a failed assertion whose condition ends in the quoted text that
// names the mistake.
inline std::string MistakeRegex(const std::string& mistake) {
    return "Assertion failed: .*&& \"" + LiteralRegex(mistake) + "\"";
}
