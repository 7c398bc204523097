#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::data::test {

// A 2 x 1 RGBA PNG: red at alpha 128, then blue at alpha 64.
const std::vector<std::uint8_t>& tinyPng();

// A font of one 2 x 2 glyph, "A", that FreeType opens (a BDF font, a text).
std::string tinyFont();

// Bytes written out by hand for golden files: numbers are taken as single bytes, texts add
// their bytes.
struct Bytes {
    std::vector<std::uint8_t> data;

    Bytes& operator()(std::initializer_list<int> values);
    Bytes& operator()(std::string_view text);
};

// The message of the SourceError that compiling throws, or "" when it compiles.
template <class Compile>
std::string refusal(Compile compile);

}  // namespace quillmere::data::test

#include "data_compiler/source_error.h"

template <class Compile>
std::string quillmere::data::test::refusal(Compile compile) {
    try {
        compile();
    } catch (const SourceError& error) {
        return error.what();
    }
    return "";
}
