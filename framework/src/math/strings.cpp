/*
 * Per-byte conversions and a case-folded hash, each one pass over the input with the output
 * reserved to the input's length.
 */
#include "math/strings.h"

namespace vantrel::math {

std::uint32_t hashName(std::string_view name) {
    std::uint32_t hash = 1315423911u;
    for (const char byte : name) {
        // Bytes 0x80-0xFF add negative amounts; the wrap-around is part of the hash.
        const auto value = static_cast<std::int32_t>(static_cast<signed char>(toLowerAscii(byte)));
        // A byte 0xFF becomes -1, which converts to 0xFFFFFFFF and so subtracts one modulo 2^32.
        hash ^= (hash << 5) + (hash >> 2) + static_cast<std::uint32_t>(value);
    }
    return hash;
}

std::u16string widen(std::string_view narrowText) {
    std::u16string wide;
    wide.reserve(narrowText.size());
    for (const char byte : narrowText) {
        // Byte 0x80 is -128 as signed char, still -128 as int16, then 0xFF80 as a unit.
        wide.push_back(
            static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(byte))));
    }
    return wide;
}

std::string narrow(std::u16string_view wideText) {
    std::string text;
    text.reserve(wideText.size());
    for (const char16_t unit : wideText) {
        // Units 0x0100 to 0xFF7F are skipped, so the result can be shorter than the input.
        if (unit <= 0x00FF || unit >= 0xFF80) {
            text.push_back(static_cast<char>(unit & 0xFF));
        }
    }
    return text;
}

std::string narrowCopy(std::u16string_view wideText) {
    std::string text;
    text.reserve(wideText.size());
    for (const char16_t unit : wideText) {
        text.push_back(static_cast<char>(unit & 0xFF));
    }
    return text;
}

}  // namespace vantrel::math
