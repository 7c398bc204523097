/*
 * Holds the fixtures the data compiler tests share: a fixed PNG byte table, a one-glyph BDF font
 * text, and Bytes, whose call operators append to its data and return the builder so that golden
 * tables can chain one field per call.
 */
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data::test {

const std::vector<std::uint8_t>& tinyPng() {
    // A function-local static, built on the first call, so every caller gets a reference to the
    // same vector.
    static const std::vector<std::uint8_t> png = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4,
        0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
        0xCF, 0xC0, 0xD0, 0xC0, 0xC0, 0xF0, 0xDF, 0x01, 0x00, 0x0C, 0xBF, 0x02, 0xBF, 0xC6, 0x7A,
        0x10, 0x15, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    return png;
}

std::string tinyFont() {
    return "STARTFONT 2.1\n"
           "FONT -test-fixture-medium-r-normal--2-20-75-75-c-20-iso10646-1\n"
           "SIZE 2 75 75\n"
           "FONTBOUNDINGBOX 2 2 0 0\n"
           "CHARS 1\n"
           "STARTCHAR A\n"
           "ENCODING 65\n"
           "SWIDTH 1000 0\n"
           "DWIDTH 2 0\n"
           "BBX 2 2 0 0\n"
           "BITMAP\n"
           "C0\n"
           "C0\n"
           "ENDCHAR\n"
           "ENDFONT\n";
}

Bytes& Bytes::operator()(std::initializer_list<int> values) {
    for (int value : values) {
        // The cast keeps only the low 8 bits: 0x141 becomes 0x41, and -1 becomes 0xFF.
        data.push_back(static_cast<std::uint8_t>(value));
    }
    return *this;
}

Bytes& Bytes::operator()(std::string_view text) {
    // Appends the characters with no length byte or terminator, so callers write the length
    // themselves, as in ({5})("flask").
    data.insert(data.end(), text.begin(), text.end());
    return *this;
}

}  // namespace quillmere::data::test
