/*
 * Works out the size of the texture the game would make of a file, choosing the decoder by the
 * game's own file-kind test on the path. PNGs go to pngSize, ".raw" files must pass rawImageFault
 * before their four-byte big-endian header is read, and any other kind fails with a reason written
 * into the caller's string.
 */
#include "data_compiler/texture_image.h"

#include "graphics/texture_file_kind.h"

namespace quillmere::data {
namespace {

ImageSize rawSize(std::span<const std::uint8_t> raw) {
    // Width and height are big-endian: bytes 01 00 00 02 give width 256 and height 2.
    return raw.size() >= 4 ? ImageSize{raw[0] << 8 | raw[1], raw[2] << 8 | raw[3]} : ImageSize{};
}

}  // namespace

std::optional<ImageSize> textureSize(std::string_view path, std::span<const std::uint8_t> bytes,
                                     std::string& reason) {
    using vantrel::graphics::TextureFileKind;
    switch (vantrel::graphics::textureFileKind(path)) {
        case TextureFileKind::png:
            return pngSize(bytes, reason);
        case TextureFileKind::raw:
            if (const auto fault = rawImageFault(bytes)) {
                reason = *fault;
                return std::nullopt;
            }
            return rawSize(bytes);
        case TextureFileKind::unknown:
            break;
    }
    reason = "the game makes textures of .png and .raw files only";
    return std::nullopt;
}

std::optional<std::string> rawImageFault(std::span<const std::uint8_t> raw) {
    const ImageSize size = rawSize(raw);
    if (size.width == 0 || size.height == 0 ||
        raw.size() != 4 + std::size_t(size.width) * std::size_t(size.height)) {
        return "a raw image holds its width, height and a byte for each pixel";
    }
    return std::nullopt;
}

}  // namespace quillmere::data
