/*
 * Decodes PNG bytes with the graphics library's decoder, both to report an image's size and to
 * build the raw alpha image that particles use. The shared decode helper sets the caller's reason
 * only on failure, and each public function returns none whenever the decode or its own size check
 * fails.
 */
#include "data_compiler/png_image.h"

#include "data_compiler/byte_writer.h"
#include "graphics/png_decoder.h"

namespace quillmere::data {
namespace {

std::optional<vantrel::graphics::DecodedImage> decode(std::span<const std::uint8_t> png,
                                                      std::string& reason) {
    std::optional<vantrel::graphics::DecodedImage> image = vantrel::graphics::decodePngFromMemory(
        png.data(), png.size(), false, vantrel::graphics::PngMessages::dropped);
    if (!image) {
        // reason is left untouched when decoding succeeds.
        reason = "not a PNG that decodes";
    }
    return image;
}

}  // namespace

std::optional<ImageSize> pngSize(std::span<const std::uint8_t> png, std::string& reason) {
    const auto image = decode(png, reason);
    if (!image) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(image->width), static_cast<int>(image->height)};
}

std::optional<std::vector<std::uint8_t>> rawAlphaImage(std::span<const std::uint8_t> png,
                                                       std::string& reason) {
    const auto image = decode(png, reason);
    if (!image) {
        return std::nullopt;
    }
    // The raw header stores width and height as u16, so anything larger is refused rather than
    // truncated.
    if (image->width > 0xFFFF || image->height > 0xFFFF) {
        reason = "an image of more than 65535 pixels a side";
        return std::nullopt;
    }
    // GL_ALPHA buffers hold one byte per pixel; other formats are read as 4 bytes per pixel, with
    // alpha in the last byte.
    const std::size_t bytesPerPixel = image->format == GL_ALPHA ? 1 : 4;
    const std::size_t alphaOffset = bytesPerPixel - 1;
    ByteWriter raw;
    raw.u16(static_cast<std::uint16_t>(image->width));
    raw.u16(static_cast<std::uint16_t>(image->height));
    // The decoder gives the bottom row first; the file holds the top row first.
    for (std::uint32_t row = image->height; row-- > 0;) {
        const std::uint8_t* pixel =
            image->pixels.data() + std::size_t{row} * image->bufferWidth * bytesPerPixel;
        for (std::uint32_t x = 0; x < image->width; ++x, pixel += bytesPerPixel) {
            raw.u8(pixel[alphaOffset]);
        }
    }
    return raw.take();
}

}  // namespace quillmere::data
