/*
 * Decodes UTF-8 into 16-bit text, putting U+FFFD in place of each bad sequence and counting them.
 * It also cuts UTF-8 bytes at a byte limit without splitting a character. Both walk bytes with the
 * continuation test, and decodeUtf8 uses readLead for each sequence's length, payload bits and
 * smallest legal value.
 */
#include "ui/utf8_text.h"

#include <cstdint>

namespace vantrel::ui {
namespace {

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0u) == 0x80u;
}

struct Lead {
    std::size_t length;
    char32_t bits;
    // The smallest character that needs this length; less is an overlong form.
    char32_t minimum;
};

// C0 and C1 could only start overlong forms, F5 and above only characters beyond U+10FFFF.
bool readLead(std::uint8_t byte, Lead& lead) {
    if (byte >= 0xC2 && byte <= 0xDF) {
        // Example: 0xE2 gives length 3, bits 0x2 and minimum 0x800.
        lead = {2, byte & 0x1Fu, 0x80};
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        lead = {3, byte & 0x0Fu, 0x800};
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        lead = {4, byte & 0x07u, 0x10000};
    } else {
        return false;
    }
    return true;
}

bool fitsSixteenBits(char32_t character) {
    return character <= 0xFFFF && !(character >= 0xD800 && character <= 0xDFFF);
}

}  // namespace

Utf8Decoding decodeUtf8(std::string_view bytes) {
    Utf8Decoding result;
    // Each byte yields at most one unit, so this is an upper bound.
    result.text.reserve(bytes.size());
    const auto replace = [&result] {
        result.text += kReplacementCharacter;
        ++result.invalidSequences;
    };
    std::size_t next = 0;
    while (next < bytes.size()) {
        const auto first = static_cast<std::uint8_t>(bytes[next]);
        if (first < 0x80) {
            result.text += static_cast<char16_t>(first);
            ++next;
            continue;
        }
        Lead lead{};
        if (!readLead(first, lead)) {
            replace();
            ++next;
            continue;
        }
        std::size_t taken = 1;
        char32_t character = lead.bits;
        // Stops at the first byte that is not a continuation, or at the end, so that byte starts
        // the next round.
        while (taken < lead.length && next + taken < bytes.size() &&
               isContinuation(static_cast<std::uint8_t>(bytes[next + taken]))) {
            character = (character << 6) | (static_cast<std::uint8_t>(bytes[next + taken]) & 0x3Fu);
            ++taken;
        }
        next += taken;
        // E2 82 AC builds ((0x2 << 6) | 0x02) << 6 | 0x2C = 0x20AC, which is kept; E0 80 80 builds
        // 0, below 0x800, and is replaced; every four-byte sequence is at least 0x10000 and is
        // replaced.
        if (taken < lead.length || character < lead.minimum || !fitsSixteenBits(character)) {
            replace();
        } else {
            result.text += static_cast<char16_t>(character);
        }
    }
    return result;
}

std::string_view cutUtf8(std::string_view bytes, std::size_t limit) {
    if (bytes.size() <= limit) {
        return bytes;
    }
    // A well-formed character has at most three continuation bytes.
    std::size_t end = limit;
    // bytes[limit] exists because size exceeds limit; stepping back from it finds the start of the
    // character the limit would cut. Example: 61 E2 82 AC with limit 2 steps from 0x82 back to E2
    // and returns "a".
    for (int step = 0; step < 3 && end > 0 && isContinuation(static_cast<std::uint8_t>(bytes[end]));
         ++step) {
        --end;
    }
    // More than three continuation bytes is no character start, so the cut falls at the limit
    // itself.
    if (isContinuation(static_cast<std::uint8_t>(bytes[end]))) {
        end = limit;
    }
    return bytes.substr(0, end);
}

}  // namespace vantrel::ui
