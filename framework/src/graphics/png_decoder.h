#pragma once

#include <GL/glew.h>
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "graphics/pixel_buffer.h"

namespace vantrel::graphics {

// A decoded image, bottom row first: the image's last row is row 0 of the block.
struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The block's size: the image's, or its power-of-two sides; rows past the image are zero.
    std::uint32_t bufferWidth = 0;
    std::uint32_t bufferHeight = 0;
    // GL_ALPHA (one byte a pixel) for a grey image without transparency, else GL_RGBA.
    GLenum format = GL_RGBA;
    PixelBuffer pixels;
};

inline constexpr std::size_t pngSignatureSize = 8;

bool hasPngSignature(const std::uint8_t (&bytes)[pngSignatureSize]);

// Where libpng's warnings and errors go: to the log, or nowhere, for a caller that gives its own
// reason.
enum class PngMessages { logged, dropped };

// Decodes a PNG whose signature has already been read. `read` is a libpng read function that
// reads from `source` and raises png_error when it cannot deliver every byte asked for. Every
// colour type and bit depth decodes to one of the two layouts. Nothing on failure.
std::optional<DecodedImage> decodePng(png_rw_ptr read, void* source, bool powerOfTwoBuffer,
                                      PngMessages messages = PngMessages::logged);

// Decodes a whole PNG held in memory, signature included. Nothing when the bytes are not a PNG
// or do not decode; never reads past `length`.
std::optional<DecodedImage> decodePngFromMemory(const std::uint8_t* data, std::size_t length,
                                                bool powerOfTwoBuffer,
                                                PngMessages messages = PngMessages::logged);

}  // namespace vantrel::graphics
