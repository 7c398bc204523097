#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::test {

// A PNG image to encode for the tests: rows top first, in the PNG's own packing (several
// pixels a byte below depth 8, big-endian samples at depth 16).
struct PngImage {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    // tRNS: one alpha a palette entry, or the one transparent grey or RGB value.
    std::vector<png_byte> paletteAlpha;
    std::optional<png_color_16> transparentColor;
    std::vector<std::vector<png_byte>> rows;
};

using Rgba = std::array<png_byte, 4>;

// An 8-bit RGBA image whose pixel (x, y), counted from the top row, is pixelAt(x, y).
PngImage rgbaImage(int width, int height, const std::function<Rgba(int x, int y)>& pixelAt);

// The whole file, signature first.
std::string encodePng(const PngImage& image);

}  // namespace vantrel::test
