#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data_compiler/png_image.h"

namespace quillmere::data {

// The size of the texture the game makes of the file at `path` from its bytes, its format told
// as the game tells it (graphics::textureFileKind): a PNG that the game's decoder reads, or a
// ".raw" alpha image (rawImageFault). None, with the reason, when the game cannot make one.
std::optional<ImageSize> textureSize(std::string_view path, std::span<const std::uint8_t> bytes,
                                     std::string& reason);

// Why a ".raw" alpha image is refused: it holds big-endian 16-bit width and height, neither 0,
// then one byte for each pixel and nothing more. None when it is sound.
std::optional<std::string> rawImageFault(std::span<const std::uint8_t> raw);

}  // namespace quillmere::data
