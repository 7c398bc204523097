#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::math {

// The name hash under which states, widgets and text ids are compared: the JS hash (seed
// 1315423911) of the name lower-cased in A-Z only, each byte added as a signed 8-bit value.
std::uint32_t hashName(std::string_view name);

// One 16-bit unit per byte, sign-extended: 0x00-0x7F keep their value, 0x80-0xFF become
// 0xFF80-0xFFFF.
std::u16string widen(std::string_view narrowText);

// One byte per unit that has a one-byte form, in order; other units are dropped. Units
// 0x0000-0x00FF give the byte of the same value and 0xFF80-0xFFFF the byte that widen made
// them from, so narrow(widen(s)) == s for every byte string.
std::string narrow(std::u16string_view wideText);

// One byte per unit: the low byte of each, whatever its high byte. How wide file names and
// formats become byte strings; narrowCopy(widen(s)) == s for every byte string.
std::string narrowCopy(std::u16string_view wideText);

// ASCII letter case only, as the C locale has it.
constexpr char toUpperAscii(char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}
constexpr char toLowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// Whether the bytes of [first, last) equal, ignoring case, the bytes at the same offsets from
// other. Looks only at last - first bytes of other: callers wanting whole-string equality
// compare the lengths first.
template <class InputIt, class OtherIt>
bool rangeEqualsIgnoreCase(InputIt first, InputIt last, OtherIt other) {
    for (; first != last; ++first, ++other) {
        if (toUpperAscii(*first) != toUpperAscii(*other)) {
            return false;
        }
    }
    return true;
}

}  // namespace vantrel::math
