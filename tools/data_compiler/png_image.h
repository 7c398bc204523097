#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillmere::data {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size of a PNG that the game's decoder reads; none, with the reason, when it does not.
std::optional<ImageSize> pngSize(std::span<const std::uint8_t> png, std::string& reason);

// The ".raw" alpha image the game reads for particles: big-endian 16-bit width and height, then
// one alpha byte per pixel, top row first. Made from a PNG's alpha (a PNG without transparency
// gives its grey level). None, with the reason, when the PNG does not decode or is too large.
std::optional<std::vector<std::uint8_t>> rawAlphaImage(std::span<const std::uint8_t> png,
                                                       std::string& reason);

}  // namespace quillmere::data
