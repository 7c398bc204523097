#pragma once

#include <array>
#include <string_view>

namespace vantrel::graphics {

// What the font registries are keyed by: a family name of up to 64 characters and a style.
// Names order as strncmp orders them; equal names put upright before italic, then regular
// before bold.
struct FontKey {
    static constexpr std::size_t nameLength = 64;

    FontKey(std::string_view family, bool bold, bool italic);

    // Zero-padded; a 64-character name has no terminator.
    std::array<char, nameLength> name{};
    bool bold = false;
    bool italic = false;

    friend bool operator<(const FontKey& left, const FontKey& right);
};

}  // namespace vantrel::graphics
